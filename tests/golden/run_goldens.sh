#!/usr/bin/env bash
# Draws every fixture score and compares the draw logs with the reviewed ones:
# NAME.trace (the screen pass at 1280) and NAME.print.trace (printed page 1
# at a drawing width of 4800). With --update, writes the logs instead.
set -u
cli=${RUVENK_CLI:?}
dir=$(cd "$(dirname "$0")" && pwd)
update=0
[ "${1:-}" = "--update" ] && update=1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for score in "$dir"/*.rvk; do
  name=$(basename "$score" .rvk)
  "$cli" trace "$score" >"$work/$name.trace" || { echo "FAIL $name: trace failed"; failures=$((failures + 1)); continue; }
  "$cli" trace "$score" --print-width 4800 --page 1 >"$work/$name.print.trace" ||
    { echo "FAIL $name: print trace failed"; failures=$((failures + 1)); continue; }
  for kind in trace print.trace; do
    if [ $update -eq 1 ]; then
      cp "$work/$name.$kind" "$dir/$name.$kind"
    elif ! cmp -s "$work/$name.$kind" "$dir/$name.$kind"; then
      echo "FAIL $name.$kind differs:"
      diff "$dir/$name.$kind" "$work/$name.$kind" | head -20
      failures=$((failures + 1))
    fi
  done
done
[ $failures -eq 0 ] || { echo "$failures golden file(s) differ"; exit 1; }
echo "all golden draw logs match"
