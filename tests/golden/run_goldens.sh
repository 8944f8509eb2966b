#!/usr/bin/env bash
# Draws every fixture score and compares the draw logs with the reviewed ones:
# NAME.trace (the screen pass at 1280) and NAME.print.trace (printed page 1
# at a drawing width of 4800); writes the MIDI files of the scores listed in
# fixtures.txt and compares their event listings with midi/NAME.events. Every
# fixture must have its line in fixtures.txt. With --update, writes the logs
# and listings instead.
set -u
cli=${RUVENK_CLI:?}
dir=$(cd "$(dirname "$0")" && pwd)
tests=$(dirname "$dir")
update=0
[ "${1:-}" = "--update" ] && update=1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Compares a made file with its reviewed copy, or replaces the copy.
compare() {
  local made=$1 reviewed=$2 what=$3
  if [ $update -eq 1 ]; then
    cp "$made" "$reviewed"
  elif ! cmp -s "$made" "$reviewed"; then
    echo "FAIL $what differs:"
    diff "$reviewed" "$made" | head -20
    failures=$((failures + 1))
  fi
}

for score in "$dir"/*.rvk; do
  name=$(basename "$score" .rvk)
  grep -q "^draw $name: ." "$dir/fixtures.txt" ||
    { echo "FAIL $name: no 'draw $name: ...' line in fixtures.txt"; failures=$((failures + 1)); }
  "$cli" trace "$score" >"$work/$name.trace" || { echo "FAIL $name: trace failed"; failures=$((failures + 1)); continue; }
  "$cli" trace "$score" --print-width 4800 --page 1 >"$work/$name.print.trace" ||
    { echo "FAIL $name: print trace failed"; failures=$((failures + 1)); continue; }
  for kind in trace print.trace; do
    compare "$work/$name.$kind" "$dir/$name.$kind" "$name.$kind"
  done
done
for name in $(sed -n 's/^draw \([^:]*\):.*/\1/p' "$dir/fixtures.txt"); do
  [ -e "$dir/$name.rvk" ] || { echo "FAIL fixtures.txt names $name.rvk, which is missing"; failures=$((failures + 1)); }
done

mkdir -p "$dir/midi"
for path in $(sed -n 's/^midi \([^:]*\):.*/\1/p' "$dir/fixtures.txt"); do
  name=$(basename "$path" .rvk)
  if ! "$cli" midi "$tests/$path" "$work/$name.mid" >/dev/null ||
     ! "$cli" dump "$work/$name.mid" >"$work/$name.events"; then
    echo "FAIL $path: no MIDI file"
    failures=$((failures + 1))
    continue
  fi
  compare "$work/$name.events" "$dir/midi/$name.events" "midi/$name.events"
done

[ $failures -eq 0 ] || { echo "$failures golden file(s) differ"; exit 1; }
echo "all golden draw logs and MIDI listings match"
