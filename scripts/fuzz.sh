#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a fixed number of inputs from a fixed
# seed, so a run is repeatable: bash scripts/fuzz.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-100000}"
bash scripts/setup.sh
cmake --preset fuzz -DINKVALE_WERROR="${INKVALE_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)" --target QuestFileFuzzer ConditionFuzzer LayoutFuzzer \
  PrefsFileFuzzer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/quest_file" "$work/condition" "$work/layout" "$work/prefs_file"
build/fuzz/fuzz/QuestFileFuzzer -seed=1 -runs="$runs" "$work/quest_file" fuzz/corpus/quest_file
build/fuzz/fuzz/ConditionFuzzer -seed=1 -runs="$runs" "$work/condition"
build/fuzz/fuzz/LayoutFuzzer -seed=1 -runs="$runs" "$work/layout" fuzz/corpus/layout
build/fuzz/fuzz/PrefsFileFuzzer -seed=1 -runs="$runs" "$work/prefs_file" fuzz/corpus/prefs_file
echo "fuzz: $runs inputs each, no findings"
