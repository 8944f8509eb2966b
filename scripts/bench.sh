#!/usr/bin/env bash
# Builds the release version and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
for b in build/release/bench/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.5 "$@"
done
