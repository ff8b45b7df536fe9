#!/usr/bin/env bash
# Fails when a C++ file is not formatted with the project's .clang-format, or when
# clang-tidy finds a problem in the game's own sources (needs a configured debug build).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "check-style: ${#files[@]} files formatted"

# --tidy checks every source; --tidy-since COMMIT only those a change since COMMIT (a commit
# on which the whole check was clean) can have touched: the sources changed since, and for a
# changed header the sources of its folder and those that include it by its path. Without
# COMMIT in the history (a shallow clone), or when .clang-tidy changed, it checks every source.
mode="${1:-}"
if [ "$mode" = "--tidy" ] || [ "$mode" = "--tidy-since" ]; then
  [ -f build/debug/compile_commands.json ] || cmake --preset debug >/dev/null
  mapfile -t sources < <(git ls-files 'src/*.cpp' 'tools/*.cpp' 'app/*.cpp' 'backend/*.cpp')
  if [ "$mode" = "--tidy-since" ]; then
    base="${2:?--tidy-since needs a commit}"
    if git cat-file -e "$base^{commit}" 2>/dev/null &&
        ! git diff --quiet "$base" -- .clang-tidy; then
      echo "check-style: the checks changed since $base; checking every source"
    elif git cat-file -e "$base^{commit}" 2>/dev/null; then
      mapfile -t changed < <(git diff --name-only "$base" -- 'src/*' 'tools/*' 'app/*' 'backend/*')
      # A changed header reaches the sources of its folder and every source that includes it.
      declare -A wanted=()
      for f in "${changed[@]}"; do
        case "$f" in
          *.cpp) wanted["$f"]=1 ;;
          *.h)
            for g in "${sources[@]}"; do [ "$(dirname "$g")" = "$(dirname "$f")" ] && wanted["$g"]=1; done
            while IFS= read -r g; do wanted["$g"]=1; done < <(git grep -l -F "\"${f#*/}\"" -- "${sources[@]}")
            ;;
        esac
      done
      picked=()
      for f in "${sources[@]}"; do [ -n "${wanted[$f]:-}" ] && picked+=("$f"); done
      echo "check-style: ${#picked[@]} of ${#sources[@]} sources changed since $base"
      sources=("${picked[@]}")
    else
      echo "check-style: $base is not in this clone's history; checking every source"
    fi
  fi
  report=$(mktemp)
  # clang-tidy counts the warnings it hid in system headers on stderr; only findings matter.
  if [ "${#sources[@]}" -gt 0 ] && ! printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 \
      clang-tidy -p build/debug --quiet --extra-arg=-Wno-unknown-warning-option >"$report" 2>/dev/null; then
    cat "$report"
    rm -f "$report"
    echo "check-style: clang-tidy found problems" >&2
    exit 1
  fi
  rm -f "$report"
  echo "check-style: clang-tidy clean on ${#sources[@]} files"
fi
