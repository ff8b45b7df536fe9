#!/usr/bin/env bash
# Sets the machine up, builds every target and runs every test.
#   bash scripts/test.sh          AddressSanitizer + UndefinedBehaviorSanitizer build (CI's)
#   bash scripts/test.sh debug    plain debug build, quicker to build again while working
# INKVALE_WERROR=ON turns compiler warnings into errors (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-asan}"
bash scripts/setup.sh
cmake --preset "$preset" -DINKVALE_WERROR="${INKVALE_WERROR:-OFF}"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
