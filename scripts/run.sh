#!/usr/bin/env bash
# Sets the machine up, builds the release game and opens its window (the showcase scene
# until the game's main scene exists); arguments go to the game, for instance
# `--scene NAME`, `--size 1080x1920`, `--software`, or `--lint` to check the stories.
# When no backend is configured (no --server, no "server" in the data folder's
# server_settings.json) and none answers at the default 127.0.0.1:8730, it also builds and
# starts inkvale-backend there on its embedded database (backend.sqlite3 in the default data
# folder, shared by every data folder of the user) and stops it when the game ends.
# INKVALE_NO_BACKEND=1 leaves the backend out. The backend it starts serves the stories'
# music (tools/musicgen/music_folder.py fills backend-music/ in the data folder from the
# genre tracks of backend/music/genres), so the game plays each scenario's own track.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release -DINKVALE_WERROR="${INKVALE_WERROR:-OFF}" >/dev/null

# Does the game need a backend started for it?
wants_backend=1
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/inkvale"
case "${XDG_DATA_HOME:-}" in /*) ;; *) data_dir="$HOME/.local/share/inkvale" ;; esac
backend_home="$data_dir"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --lint|--server|--server=*) wants_backend=0 ;;
    --data-dir) data_dir="${args[i + 1]:-$data_dir}" ;;
    --data-dir=*) data_dir="${args[i]#--data-dir=}" ;;
  esac
done
if [ "${INKVALE_NO_BACKEND:-}" = "1" ]; then wants_backend=0; fi
if [ "$wants_backend" = 1 ] && [ -f "$data_dir/server_settings.json" ] &&
    grep -q '"server"' "$data_dir/server_settings.json"; then
  wants_backend=0
fi
if [ "$wants_backend" = 1 ] && (exec 3<>/dev/tcp/127.0.0.1/8730) 2>/dev/null; then
  echo "run: a backend already answers at 127.0.0.1:8730; the game uses it"
  wants_backend=0
fi

if [ "$wants_backend" = 0 ]; then
  cmake --build --preset release --parallel "$(nproc)" --target inkvale
  exec build/release/app/inkvale "$@"
fi

cmake --build --preset release --parallel "$(nproc)" --target inkvale inkvale-backend
mkdir -p "$backend_home"
backend_out="$backend_home/backend.out"
build/release/backend/inkvale-backend --listen 127.0.0.1:8730 \
  >"$backend_out" 2>>"$backend_home/backend.log" &
backend_pid=$!
trap 'kill "$backend_pid" 2>/dev/null || true; wait "$backend_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  grep -q "listening on" "$backend_out" 2>/dev/null && break
  kill -0 "$backend_pid" 2>/dev/null || break
  sleep 0.1
done
if grep -q "listening on" "$backend_out" 2>/dev/null; then
  echo "run: $(head -n 1 "$backend_out") (log: $backend_home/backend.log)"
else
  echo "run: inkvale-backend did not start; the game runs without it (see $backend_home/backend.log)"
fi
status=0
build/release/app/inkvale "$@" || status=$?
exit "$status"
