#!/usr/bin/env bash
# The game as a new player starts it twice, headless, against inkvale-backend on a loopback
# port of its own serving the game's music: the first run hears the menu theme and the
# scenario's own track, the second, a day later, finds the first gift notification's 50
# essence. Usage: sound-run.sh INKVALE BACKEND SOURCE_DIR WORK_DIR
set -euo pipefail
game="$1"; backend="$2"; source="$3"; work="$4"
rm -rf "$work"; mkdir -p "$work/data"
python3 "$source/tools/musicgen/music_folder.py" "$work/music" >/dev/null
"$backend" --db "$work/backend.sqlite3" --listen 127.0.0.1:0 --music-dir "$work/music" \
  >"$work/backend.out" 2>"$work/backend.log" &
backend_pid=$!
trap 'kill "$backend_pid" 2>/dev/null || true; wait "$backend_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  grep -q "listening on" "$work/backend.out" 2>/dev/null && break
  sleep 0.1
done
url=$(sed -n 's|.*listening on \(http://[^/]*/\).*|\1|p' "$work/backend.out" | head -n 1)
[ -n "$url" ] || { echo "inkvale-backend did not start"; cat "$work/backend.log"; exit 1; }
scripts="$source/tests/sound/scripts"
"$game" --headless --data-dir "$work/data" --server "$url" --asset-server "$url" \
  --script "$scripts/new-player-hears.txt"
grep -q "50 эссенций в подарок" "$work/data/local_notifications.json" ||
  { echo "no gift notification was scheduled"; cat "$work/data/local_notifications.json"; exit 1; }
"$game" --headless --data-dir "$work/data" --server "$url" --asset-server "$url" \
  --script "$scripts/next-start-gift.txt"
