#!/usr/bin/env bash
# Start-up of the editor, measured: time from the start of the program to its
# first painted score window, with the sample score, on a virtual display.
# The program itself reports the time from its process start and from main()
# to the end of the first paint ("--measure-startup", which quits right after
# that paint); the script adds the wall time from launch to exit. Usage: scripts/bench-startup.sh [RUNS] (RUVENK=path to measure
# another build; default: the release build, built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
app=${RUVENK:-build/release/src/app/ruvenk}
if [ -z "${RUVENK:-}" ]; then
  scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target ruvenk
fi
score=examples/buselik.rvk

# On a virtual display of its own: the script runs itself again under Xvfb.
if [ -z "${RUVENK_BENCH_DISPLAY:-}" ]; then
  export RUVENK=$app RUVENK_BENCH_DISPLAY=1 XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$runs"
fi

stats() {
  printf '%s\n' "$@" | sort -n |
    awk '{v[NR]=$1} END {printf "min %d ms, median %d ms, max %d ms", v[1], v[int((NR+1)/2)], v[NR]}'
}

# One run first, so that the fonts and libraries come from the page cache as
# they do for every start but the first after booting.
"$app" --measure-startup "$score" >/dev/null
inner=()
process=()
wall=()
for _ in $(seq "$runs"); do
  t0=$(date +%s%N)
  line=$("$app" --measure-startup "$score")
  t1=$(date +%s%N)
  inner+=("$(sed -n 's/.*after \([0-9]*\) ms.*/\1/p' <<<"$line")")
  process+=("$(sed -n 's/.*(\([0-9]*\) ms since.*/\1/p' <<<"$line")")
  wall+=("$(((t1 - t0) / 1000000))")
done
echo "first painted score window, $runs runs:"
echo "  from the process start (10 ms ticks): $(stats "${process[@]}")"
echo "  from main():                          $(stats "${inner[@]}")"
echo "  launch to exit right after the paint: $(stats "${wall[@]}")"
