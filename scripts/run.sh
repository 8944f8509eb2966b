#!/usr/bin/env bash
# Builds the release version, registers it with the desktop and opens the
# editor on the sample score (or on the score files given). "cli" first runs
# the command-line tool instead: scripts/run.sh cli info FILE.rvk
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ "${1:-}" = cli ]; then
  shift
  [ $# -eq 0 ] && set -- info examples/buselik.rvk
  exec build/release/src/cli/ruvenk-cli "$@"
fi
scripts/install-desktop.sh build/release/src/app/ruvenk
[ $# -eq 0 ] && set -- examples/buselik.rvk
exec build/release/src/app/ruvenk "$@"
