#!/usr/bin/env bash
# The story check: every shipped quest file against the house rules for stories, with the
# built questlint doing the measuring. Four checks per file, each named so that a known
# fault can be allowed while its file is being rewritten:
#   lint         questlint --strict: no problem and no warning
#   playthrough  1,000 seeded random runs per chapter: no stuck state, no failure, every
#                ending reached; prints the chapter table
#   typography   «ёлочки», "…", "—", no Latin letters inside Russian words
#   counts       the catalogue entry's header counts are the file's (files of
#                AssetBundles/quests, whose entry is catalogue/stories/<FILE>.json)
#
#   bash scripts/check-stories.sh [--questlint PATH] [--allow FILE] [QUEST_FILE...]
#
# Without files it checks content/AssetBundles/quests/*.xml and the prequel. The allow-list
# holds "FILE CHECK" lines (FILE relative to the repository, # starts a comment); an allowed
# check that fails is reported and passes, an allowed check that passes fails, so that the
# line is deleted once its file is mended. Exit code: 0 sound, 1 faults, 2 bad usage.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: bash scripts/check-stories.sh [--questlint PATH] [--allow FILE] [QUEST_FILE...]" >&2
    exit 2
}

questlint=build/debug/tools/questlint/questlint
allow=""
files=()
while [ $# -gt 0 ]; do
    case "$1" in
        --questlint) [ $# -ge 2 ] || usage; questlint=$2; shift 2 ;;
        --allow) [ $# -ge 2 ] || usage; allow=$2; shift 2 ;;
        -h | --help) usage ;;
        -*) echo "check-stories: unknown option $1" >&2; usage ;;
        *) files+=("$1"); shift ;;
    esac
done
if [ ${#files[@]} -eq 0 ]; then
    shopt -s nullglob
    files=(content/AssetBundles/quests/*.xml content/text/Quests/StartQuest.xml)
    shopt -u nullglob
fi
if [ ! -x "$questlint" ]; then
    echo "check-stories: no questlint at $questlint; build it first (cmake --build --preset debug)" >&2
    exit 2
fi

checks=(lint playthrough typography counts)
runs=1000
seed=7

# Files by their path relative to the repository, as the allow-list names them.
relative=()
for file in "${files[@]}"; do
    if [ ! -f "$file" ]; then
        echo "check-stories: no quest file $file" >&2
        exit 2
    fi
    relative+=("$(realpath --relative-to=. "$file")")
done

# "FILE CHECK" -> "ALLOW_FILE:LINE" of the line allowing it.
declare -A allowed=()
faults=0
tolerated=0
if [ -n "$allow" ]; then
    if [ ! -f "$allow" ]; then
        echo "check-stories: no allow-list $allow" >&2
        exit 2
    fi
    number=0
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        line=${line%%#*}
        read -r -a fields <<<"$line" || true
        [ ${#fields[@]} -eq 0 ] && continue
        where="$allow:$number"
        if [ ${#fields[@]} -ne 2 ]; then
            echo "$where: an allow-list line is FILE CHECK, got: $line" >&2
            exit 2
        fi
        if [[ " ${checks[*]} " != *" ${fields[1]} "* ]]; then
            echo "$where: unknown check \"${fields[1]}\" (the checks: ${checks[*]})" >&2
            exit 2
        fi
        if [[ " ${relative[*]} " != *" ${fields[0]} "* ]]; then
            echo "$where: allows ${fields[1]} for ${fields[0]}, which is not checked: delete the line" >&2
            faults=$((faults + 1))
            continue
        fi
        allowed["${fields[0]} ${fields[1]}"]=$where
    done <"$allow"
fi

# Runs one check of one file and judges it against the allow-list.
#   judge FILE CHECK COMMAND...
judge() {
    local file=$1 check=$2
    shift 2
    local key="$file $check" code=0
    echo "== $file: $check"
    "$@" || code=$?
    if [ -n "${allowed[$key]:-}" ]; then
        if [ "$code" -eq 0 ]; then
            echo "check-stories: $file: $check passes now, but ${allowed[$key]} still allows it to fail: delete that line" >&2
            faults=$((faults + 1))
        else
            echo "check-stories: $file: $check fails, a known fault allowed by ${allowed[$key]}"
            tolerated=$((tolerated + 1))
        fi
    elif [ "$code" -ne 0 ]; then
        echo "check-stories: $file: $check FAILED (see the lines above)" >&2
        faults=$((faults + 1))
    fi
}

for file in "${relative[@]}"; do
    judge "$file" lint "$questlint" --strict "$file"
    judge "$file" playthrough "$questlint" --playthrough "$runs" --seed "$seed" --every-ending --stats "$file"
    judge "$file" typography "$questlint" --typography "$file"
    folder=$(dirname "$file")
    if [[ "$folder" == AssetBundles/quests || "$folder" == */AssetBundles/quests ]]; then
        entry="$folder/../../catalogue/stories/$(basename "$file" .xml).json"
        entry=$(realpath -m --relative-to=. "$entry")
        judge "$file" counts "$questlint" --counts "$entry" "$file"
    elif [ -n "${allowed[$file counts]:-}" ]; then
        echo "${allowed[$file counts]}: allows counts for $file, which has no catalogue entry to count: delete the line" >&2
        faults=$((faults + 1))
    fi
done

plural() {
    if [ "$1" -eq 1 ]; then echo "$1 $2"; else echo "$1 $3"; fi
}
if [ "$faults" -gt 0 ]; then
    echo "check-stories: $(plural "$faults" fault faults) in $(plural ${#relative[@]} file files)" >&2
    exit 1
fi
if [ "$tolerated" -gt 0 ]; then
    echo "check-stories: $(plural ${#relative[@]} file files) checked, no faults but $(plural "$tolerated" "allowed check" "allowed checks") ($allow)"
else
    echo "check-stories: $(plural ${#relative[@]} file files) sound"
fi
