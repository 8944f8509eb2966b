#!/usr/bin/env bash
# Start-up of the command-line tool, measured: the libraries the program
# loads by itself, the mean wall time of --help and info over RUNS runs, the
# instructions of a whole --help run (valgrind's callgrind, when installed:
# from the dynamic loader's first instruction to the exit), and one piece to
# PDF in one call.
# Usage: scripts/bench-cli.sh [RUNS] [PIECE] (RUVENK_CLI=path to measure
# another build; default: the release build, built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
piece=${2:-examples/buselik.rvk}
cli=${RUVENK_CLI:-build/release/src/cli/ruvenk-cli}
if [ -z "${RUVENK_CLI:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target ruvenk-cli
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "load: $(uptime | sed 's/.*load average/load average/')"
echo "shared libraries of the program: $(ldd "$cli" | wc -l)" \
  "(of the drawing module: $(ldd "$(dirname "$cli")/ruvenk-cli-draw.so" | wc -l))"

mean_ms() {  # RUNS COMMAND...: mean wall time of one run, in milliseconds
  local n=$1
  shift
  local t0 t1
  t0=$(date +%s%N)
  for _ in $(seq "$n"); do "$@" >/dev/null 2>&1 || true; done
  t1=$(date +%s%N)
  awk -v d=$((t1 - t0)) -v n="$n" 'BEGIN {printf "%.2f", d / n / 1e6}'
}
"$cli" --help >/dev/null
echo "--help: $(mean_ms "$runs" "$cli" --help) ms per run (mean of $runs)"
echo "info:   $(mean_ms "$runs" "$cli" info "$piece") ms per run (mean of $runs)"
if command -v valgrind >/dev/null; then
  for cmd in "--help" "info $piece"; do
    # shellcheck disable=SC2086
    n=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$cli" $cmd 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
    echo "instructions, $cmd: $n"
  done
fi
"$cli" convert "$piece" "$out/warm.pdf"
echo "one call to PDF: $(mean_ms 10 "$cli" convert "$piece" "$out/piece.pdf") ms per run" \
  "(mean of 10), $(stat -c %s "$out/piece.pdf") bytes"
echo "load: $(uptime | sed 's/.*load average/load average/')"
