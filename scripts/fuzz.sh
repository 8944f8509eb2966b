#!/usr/bin/env bash
# Builds the libFuzzer target of the score reader with clang and runs it for a
# while (default 60 s) over the small committed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/fuzz/tests/fuzz/fuzz_score_reader -max_total_time="$seconds" -max_len=4096 \
  "$work" tests/fuzz/corpus tests/golden
