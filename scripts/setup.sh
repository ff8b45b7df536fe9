#!/usr/bin/env bash
# Installs every Debian package the project builds and runs with. Safe to run again:
# apt-get skips what is already installed. Needs root (or sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  clang clang-format clang-tidy libclang-rt-14-dev
  libpugixml-dev
  nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libssl-dev
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  # tools/musicgen renders the game's music and sounds to OGG Vorbis (its test decodes them)
  libvorbis-dev
  fonts-paratype
  locales
  # inkvale-backend: its databases, its HTTP server (Boost.Beast, header-only) and, for its
  # tests and load run, Debian's PostgreSQL server (scripts/throwaway-postgres.sh)
  libsqlite3-dev sqlite3 libpq-dev libboost-dev postgresql
)

# The save's locale test writes under a culture with a decimal comma and reads under en_US.
locales_needed=(ru_RU en_US)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

generate_locales() {
  for l in "${locales_needed[@]}"; do
    if ! locale -a 2>/dev/null | grep -qi "^${l}\.utf-\?8$"; then
      echo "setup: generating the locale ${l}.UTF-8"
      $SUDO localedef -i "$l" -f UTF-8 "${l}.UTF-8"
    fi
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  generate_locales
  exit 0
fi

echo "setup: installing ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
generate_locales
