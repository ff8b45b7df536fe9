#!/usr/bin/env bash
# Sets the machine up, builds the release game and runs it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release -DINKVALE_WERROR="${INKVALE_WERROR:-OFF}" >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target inkvale
exec build/release/app/inkvale "$@"
