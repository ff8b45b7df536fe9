#!/usr/bin/env bash
# Makes the prequel's docs pictures: prequel-script.txt in a fresh data folder at
# 1080 x 1920 (NAME.png) and at 540 x 960, what the default window shows (NAME-540.png).
# Run from anywhere; the pictures land in docs/.
#   docs/prequel-shots.sh [path/to/inkvale]   (default: build/debug/app/inkvale)
set -euo pipefail
docs="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$docs/../build/debug/app/inkvale}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for size in "1080x1920:" "540x960:-540"; do
    run="$work/run-$RANDOM"
    mkdir -p "$run"
    if ! (cd "$run" && "$game" --headless --data-dir "$run/data" --script "$docs/prequel-script.txt" \
        --capture-size "${size%%:*}" >"$run/log" 2>&1); then
        cat "$run/log" >&2
        exit 1
    fi
    for picture in "$run"/*.png; do
        cp "$picture" "$docs/$(basename "$picture" .png)${size#*:}.png"
    done
done
echo "prequel-shots: pictures written to $docs"
