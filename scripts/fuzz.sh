#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a fixed number of inputs from a fixed
# seed, so a run is repeatable: bash scripts/fuzz.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-100000}"
bash scripts/setup.sh
cmake --preset fuzz -DINKVALE_WERROR="${INKVALE_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)" --target QuestFileFuzzer ConditionFuzzer LayoutFuzzer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/quest_file" "$work/condition" "$work/layout"
build/fuzz/fuzz/QuestFileFuzzer -seed=1 -runs="$runs" "$work/quest_file" fuzz/corpus/quest_file
build/fuzz/fuzz/ConditionFuzzer -seed=1 -runs="$runs" "$work/condition"
build/fuzz/fuzz/LayoutFuzzer -seed=1 -runs="$runs" "$work/layout" fuzz/corpus/layout
cmake --build --preset fuzz --parallel "$(nproc)" --target StoreLedgerFuzzer
mkdir -p "$work/store_ledger"
build/fuzz/fuzz/StoreLedgerFuzzer -seed=1 -runs="$runs" "$work/store_ledger" fuzz/corpus/store_ledger
echo "fuzz: $runs inputs each, no findings"
