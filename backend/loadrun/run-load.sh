#!/usr/bin/env bash
# The backend's load run on this machine, loopback only: builds the release backend, then for
# SQLite (one process on a fresh file) and PostgreSQL (a throwaway server kept durable, one
# process and then PROCESSES processes) runs inkvale-backend-load with CLIENTS clients for
# SECONDS seconds, and prints requests per second, p50/p99 latency and whether every
# acknowledged event was stored.
#   bash backend/loadrun/run-load.sh [CLIENTS] [SECONDS] [PROCESSES]
set -euo pipefail
cd "$(dirname "$0")/../.."
clients="${1:-50}"
seconds="${2:-10}"
processes="${3:-2}"

cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target inkvale-backend inkvale-backend-load \
  >/dev/null
bin=build/release/backend
work=$(mktemp -d /tmp/inkvale-load-XXXXXX)
# Beside, not inside, the private work folder: the server may run as its own user.
pg="$(mktemp -u /tmp/inkvale-load-postgres-XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  bash scripts/throwaway-postgres.sh stop "$pg" || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a backend with the given database options; prints its base address.
start_backend() {
  local log="$work/backend-$RANDOM.out"
  "$bin/inkvale-backend" "$@" --listen 127.0.0.1:0 >"$log" 2>>"$work/backend.err" &
  pids+=($!)
  for _ in $(seq 1 100); do
    if grep -q "listening on" "$log"; then
      sed -n 's|.*listening on \(http://[^ ]*\) .*|\1|p' "$log"
      return 0
    fi
    sleep 0.1
  done
  echo "the backend did not start" >&2
  cat "$work/backend.err" >&2
  exit 1
}

echo "== SQLite"
server=$(start_backend --db "$work/backend.sqlite3")
"$bin/loadrun/inkvale-backend-load" --server "$server" --db "$work/backend.sqlite3" \
  --clients "$clients" --seconds "$seconds"

url=$(bash scripts/throwaway-postgres.sh start "$pg" --durable)
if [ -f "$pg/absent" ]; then
  echo "== PostgreSQL: not installed, not run"
  exit 0
fi
echo "== PostgreSQL, one process"
server=$(start_backend --postgres "$url")
"$bin/loadrun/inkvale-backend-load" --server "$server" --postgres "$url" \
  --clients "$clients" --seconds "$seconds"

echo "== PostgreSQL, $processes processes"
servers=()
for _ in $(seq 1 "$processes"); do
  servers+=(--server "$(start_backend --postgres "$url")")
done
"$bin/loadrun/inkvale-backend-load" "${servers[@]}" --postgres "$url" \
  --clients "$clients" --seconds "$seconds"
