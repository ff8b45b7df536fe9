#!/usr/bin/env bash
# A throwaway PostgreSQL server from Debian's package, for the backend's tests and load run:
# a fresh cluster in DIR, listening on 127.0.0.1 only, on a free port, trusting local logins.
#   throwaway-postgres.sh start DIR [--durable]   prints the URL and writes it to DIR/url
#   throwaway-postgres.sh stop DIR                stops the server and removes DIR
# PostgreSQL refuses to run as root, so as root the server runs as the package's "postgres"
# user (or "nobody"). Without the package, start writes DIR/absent and exits 0, unless
# INKVALE_REQUIRE_POSTGRES=1 (CI), which makes it a failure. --durable keeps fsync on (the load
# run measures a server that keeps its data); the tests run without it.
set -euo pipefail

command="${1:-}"
dir="${2:-}"
if [ -z "$command" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR [--durable]" >&2
  exit 2
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$owner" -- "$@"
  else
    "$@"
  fi
}

owner="$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  if id postgres >/dev/null 2>&1; then owner=postgres; else owner=nobody; fi
fi

case "$command" in
  start)
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
      message="PostgreSQL is not installed (Debian's package postgresql; scripts/setup.sh installs it)"
      if [ "${INKVALE_REQUIRE_POSTGRES:-}" = "1" ]; then
        echo "throwaway-postgres: $message, and INKVALE_REQUIRE_POSTGRES=1" >&2
        exit 1
      fi
      echo "$message" > "$dir/absent"
      echo "throwaway-postgres: $message; the PostgreSQL tests will skip" >&2
      exit 0
    fi
    settings="-c listen_addresses=127.0.0.1 -c unix_socket_directories='$dir' -c max_connections=200"
    if [ "${3:-}" != "--durable" ]; then
      settings="$settings -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    fi
    chown "$owner" "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U inkvale --auth=trust -E UTF8 --no-locale \
      >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    for attempt in 1 2 3 4 5 6 7 8; do
      port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
      if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
          -o "$settings -p $port" start >/dev/null 2>&1; then
        url="postgresql://inkvale@127.0.0.1:$port/postgres"
        echo "$url" > "$dir/url"
        echo "$url"
        exit 0
      fi
      # Most likely the port was taken; try another.
      echo "throwaway-postgres: port $port failed (attempt $attempt)" >&2
    done
    cat "$dir/server.log" >&2 || true
    exit 1
    ;;
  stop)
    if [ -d "$dir/data" ] && [ -n "$bindir" ]; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop DIR [--durable]" >&2
    exit 2
    ;;
esac
