#!/usr/bin/env bash
# Builds the release version and runs it on the sample score (or on the
# arguments given: a subcommand and its files).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ $# -eq 0 ]; then
  set -- info examples/buselik.rvk
fi
exec build/release/src/cli/ruvenk-cli "$@"
