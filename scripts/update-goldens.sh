#!/usr/bin/env bash
# Regenerates the reviewed draw logs of tests/golden from the fixture scores.
# Read every diff (git diff tests/golden) before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug --target ruvenk-cli
QT_QPA_PLATFORM=offscreen RUVENK_CLI=build/debug/src/cli/ruvenk-cli tests/golden/run_goldens.sh --update
git status --short tests/golden
