#!/usr/bin/env bash
# Fails when a C++ file is not formatted with the project's .clang-format, or when
# clang-tidy finds a problem in the game's own sources (needs a configured debug build).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "check-style: ${#files[@]} files formatted"

if [ "${1:-}" = "--tidy" ]; then
  [ -f build/debug/compile_commands.json ] || cmake --preset debug >/dev/null
  mapfile -t sources < <(git ls-files 'src/*.cpp' 'tools/*.cpp' 'app/*.cpp' 'backend/*.cpp')
  report=$(mktemp)
  # clang-tidy counts the warnings it hid in system headers on stderr; only findings matter.
  if ! printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 \
      clang-tidy -p build/debug --quiet --extra-arg=-Wno-unknown-warning-option >"$report" 2>/dev/null; then
    cat "$report"
    rm -f "$report"
    echo "check-style: clang-tidy found problems" >&2
    exit 1
  fi
  rm -f "$report"
  echo "check-style: clang-tidy clean on ${#sources[@]} files"
fi
