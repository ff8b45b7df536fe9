#!/usr/bin/env bash
# Makes the reader's docs pictures: reader-script.txt and reader-failure-script.txt, each
# in a fresh data folder, at 1080 x 1920 (NAME.png) and at 540 x 960, what the default
# window shows (NAME-540.png). Run from anywhere; the pictures land in docs/.
#   docs/reader-shots.sh [path/to/inkvale]   (default: build/debug/app/inkvale)
set -euo pipefail
docs="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$docs/../build/debug/app/inkvale}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shoot() {  # quest, script, capture size, suffix
    local run="$work/run-$RANDOM"
    mkdir -p "$run"
    # The game's log goes to a file, shown only when the script fails.
    if ! (cd "$run" && "$game" --headless --data-dir "$run/data" --quest "$1" \
        --script "$docs/$2" --capture-size "$3" >"$run/log" 2>&1); then
        cat "$run/log" >&2
        exit 1
    fi
    for picture in "$run"/*.png; do
        cp "$picture" "$docs/$(basename "$picture" .png)$4.png"
    done
}

for size in "1080x1920:" "540x960:-540"; do
    shoot "Белый меч" reader-script.txt "${size%%:*}" "${size#*:}"
    shoot "Остров без имени" reader-failure-script.txt "${size%%:*}" "${size#*:}"
done
echo "reader-shots: pictures written to $docs"
