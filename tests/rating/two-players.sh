#!/usr/bin/env bash
# Two players, each on a data folder of their own, play against one inkvale-backend on
# loopback and read the rating it computes from their events:
#   two-players.sh sqlite|postgres INKVALE INKVALE_BACKEND WORK_DIR
# The first passes the first chapter of "КАПИТАН КЛАРК" (125) and finds themselves first; the
# second fails it and finds both, in order, with their profiles; the first comes back and finds
# both too. On "postgres" the backend runs on a throwaway PostgreSQL server
# (scripts/throwaway-postgres.sh); without one the run is skipped (exit 77) with a message, unless
# INKVALE_REQUIRE_POSTGRES=1, which makes a missing server a failure.
set -euo pipefail

database="$1"
inkvale="$2"
backend="$3"
work="$4"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

rm -rf "$work"
mkdir -p "$work"
backend_pid=""
postgres_dir="$work/postgres"
cleanup() {
  if [ -n "$backend_pid" ]; then
    kill "$backend_pid" 2>/dev/null || true
    wait "$backend_pid" 2>/dev/null || true
  fi
  if [ "$database" = postgres ]; then
    bash "$root/scripts/throwaway-postgres.sh" stop "$postgres_dir" || true
  fi
}
trap cleanup EXIT

storage=(--db "$work/backend.sqlite3")
if [ "$database" = postgres ]; then
  # PostgreSQL runs as its own user when this runs as root; its folder lives outside the build.
  postgres_dir="/tmp/inkvale-two-players-$$"
  bash "$root/scripts/throwaway-postgres.sh" start "$postgres_dir" >/dev/null
  if [ -f "$postgres_dir/absent" ]; then
    echo "two-players: skipped: $(cat "$postgres_dir/absent")"
    exit 77
  fi
  storage=(--postgres "$(cat "$postgres_dir/url")")
fi

"$backend" "${storage[@]}" --listen 127.0.0.1:0 >"$work/backend.out" 2>"$work/backend.log" &
backend_pid=$!
for _ in $(seq 1 200); do
  grep -q "listening on" "$work/backend.out" 2>/dev/null && break
  kill -0 "$backend_pid" 2>/dev/null || break
  sleep 0.05
done
address=$(grep -o "http://127.0.0.1:[0-9]*/" "$work/backend.out" | head -n 1 || true)
if [ -z "$address" ]; then
  echo "two-players: inkvale-backend did not start:" >&2
  cat "$work/backend.out" "$work/backend.log" >&2
  exit 1
fi
echo "two-players: backend on $database at $address"

play() {
  local who="$1" script="$2"
  shift 2
  echo "two-players: $who plays $script"
  if ! "$inkvale" --headless --data-dir "$work/$who" --server "$address" "$@" \
      --script "$here/scripts/$script" >"$work/$who-$script.out" 2>&1; then
    echo "two-players: $who failed in $script:" >&2
    cat "$work/$who-$script.out" >&2
    echo "--- backend log:" >&2
    cat "$work/backend.log" >&2
    exit 1
  fi
}

play first first-player-passes.txt --scenario "КАПИТАН КЛАРК"
play second second-player-fails.txt --scenario "КАПИТАН КЛАРК"
play first first-player-again.txt
echo "two-players: both players see both, in order, on $database"
