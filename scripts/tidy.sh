#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the core's sources with the
# compile commands of a build (default: the debug preset's; configure it
# first). Exits non-zero on any finding.
#
#   scripts/tidy.sh [BUILD_DIR] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
shift || true
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure first"; exit 2; }
if [ $# -eq 0 ]; then
  set -- $(git ls-files 'src/model/*.cpp' 'src/walk/*.cpp' 'src/figures/*.cpp' 'src/view/*.cpp' \
    'src/perform/*.cpp' 'src/check/*.cpp' 'src/commands/*.cpp' 'src/dialogs/*.cpp' \
    'src/interchange/*.cpp')
fi
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$tidy" -quiet -p "$build" -j "$(nproc)" "$@" >"$out" 2>&1 || true
if grep -E '(warning|error): ' "$out" | sort -u | grep . ; then
  echo "clang-tidy found the above"
  exit 1
fi
echo "clang-tidy: no findings in $# file(s)"
