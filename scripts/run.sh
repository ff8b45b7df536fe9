#!/usr/bin/env bash
# Sets the machine up, builds the release game and opens its window (the showcase scene
# until the game's main scene exists); arguments go to the game, for instance
# `--scene NAME`, `--size 1080x1920`, `--software`, or `--lint` to check the stories.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release -DINKVALE_WERROR="${INKVALE_WERROR:-OFF}" >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target inkvale
exec build/release/app/inkvale "$@"
