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

# The sandbox store's ledger file.
cmake --build --preset fuzz --parallel "$(nproc)" --target StoreLedgerFuzzer
mkdir -p "$work/store_ledger"
build/fuzz/fuzz/StoreLedgerFuzzer -seed=1 -runs="$runs" "$work/store_ledger" fuzz/corpus/store_ledger

# The event queue file, the server settings file and the downloaded music bundle.
cmake --build --preset fuzz --parallel "$(nproc)" \
  --target QueueFileFuzzer ServerSettingsFuzzer MusicBundleFuzzer
mkdir -p "$work/queue_file" "$work/server_settings" "$work/music_bundle"
build/fuzz/fuzz/QueueFileFuzzer -seed=1 -runs="$runs" "$work/queue_file" fuzz/corpus/queue_file
build/fuzz/fuzz/ServerSettingsFuzzer -seed=1 -runs="$runs" "$work/server_settings" \
  fuzz/corpus/server_settings
build/fuzz/fuzz/MusicBundleFuzzer -seed=1 -runs="$runs" "$work/music_bundle" \
  fuzz/corpus/music_bundle
# The local cloud's accounts file.
cmake --build --preset fuzz --parallel "$(nproc)" --target CloudAccountsFuzzer
mkdir -p "$work/cloud_accounts"
build/fuzz/fuzz/CloudAccountsFuzzer -seed=1 -runs="$runs" "$work/cloud_accounts" \
  fuzz/corpus/cloud_accounts
# The save file and the cloud payload, which holds the same bytes: one seed corpus serves both.
cmake --build --preset fuzz --parallel "$(nproc)" --target SaveFileFuzzer CloudPayloadFuzzer
mkdir -p "$work/save_file" "$work/cloud_payload"
build/fuzz/fuzz/SaveFileFuzzer -seed=1 -runs="$runs" "$work/save_file" fuzz/corpus/save_file
build/fuzz/fuzz/CloudPayloadFuzzer -seed=1 -runs="$runs" "$work/cloud_payload" \
  fuzz/corpus/save_file
# The event batches of inkvale-backend.
cmake --build --preset fuzz --parallel "$(nproc)" --target EventBatchFuzzer
mkdir -p "$work/event_batch"
build/fuzz/fuzz/EventBatchFuzzer -seed=1 -runs="$runs" "$work/event_batch" fuzz/corpus/event_batch
# A page of the rating as the backend answers it.
cmake --build --preset fuzz --parallel "$(nproc)" --target ScoreAnswerFuzzer
mkdir -p "$work/score_answer"
build/fuzz/fuzz/ScoreAnswerFuzzer -seed=1 -runs="$runs" "$work/score_answer" fuzz/corpus/score_answer
echo "fuzz: $runs inputs each, no findings"
