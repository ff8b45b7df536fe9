#!/usr/bin/env bash
# The shop end to end: inkvale-backend on a free loopback port over a fresh SQLite file
# with a promotion on "money3" (1200 essence for two days), the game headless on a fresh
# data folder against it (remote settings let a new player be asked about promotions), the
# first visit's script, then a second run on the same data folder.
#   shop-end-to-end.sh BACKEND GAME SCRIPTS_DIR WORK_DIR
set -euo pipefail
backend="$1" game="$2" scripts="$3" work="$4"
rm -rf "$work"
mkdir -p "$work/data"

"$backend" --db "$work/backend.sqlite3" --listen 127.0.0.1:0 >"$work/backend.out" 2>"$work/backend.err" &
backend_pid=$!
trap 'kill "$backend_pid" 2>/dev/null || true; wait "$backend_pid" 2>/dev/null || true' EXIT
address=""
for _ in $(seq 1 300); do
    address="$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$work/backend.out" | head -n 1 || true)"
    [ -n "$address" ] && break
    kill -0 "$backend_pid" 2>/dev/null || { cat "$work/backend.err" >&2; exit 1; }
    sleep 0.1
done
[ -n "$address" ] || { echo "the backend did not listen" >&2; cat "$work/backend.err" >&2; exit 1; }

sqlite3 "$work/backend.sqlite3" "INSERT INTO promotions (id, product_id, new_amount, title_text,
    description_text, starts_at, ends_at) VALUES (41, 'money3', 1200, 'Двойная эссенция', NULL,
    strftime('%s','now') - 60, strftime('%s','now') + 48 * 3600);"
echo '{"SHOW_AD_AFTER": 0}' >"$work/data/remote_settings.json"

run() {  # script, output file
    if ! (cd "$work" && "$game" --headless --data-dir "$work/data" --server "$address" \
        --script "$scripts/$1" >"$work/$2" 2>&1); then
        cat "$work/$2" >&2
        echo "shop-end-to-end: $1 failed" >&2
        exit 1
    fi
}
run shop-first-visit.txt first.log
# The pack's countdown: two days less the minute before the promotion and the seconds played.
if ! grep -Eq '01д 23:5[0-9]:[0-9]{2}' "$work/first.log"; then
    grep -n 'Timer' "$work/first.log" >&2 || true
    echo "shop-end-to-end: the promotion's countdown was not shown" >&2
    exit 1
fi
run shop-second-visit.txt second.log
echo "shop-end-to-end: passed"
