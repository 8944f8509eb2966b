#!/usr/bin/env bash
# How exactly the model and the exact tuning play.
#  1. Every note of the given SymbTr pieces (default: ../shared/symbtr-sample,
#     imported by ruvenk-cli with the exact spelling): its MIDI pitch (key
#     plus bend, from `notes`) against its 53-tone pitch, computed here from
#     the staff position and the koma amount. Instrument 1 is "Klasik gitar"
#     an octave up at "Mansur"; the bend range is 2 semitones.
#  2. Sustained flute notes rendered to WAV through FluidSynth, measured
#     against the same key unbent (tests/tools/tuning_accuracy).
# Usage: scripts/tuning-accuracy.sh [DIR] (after a debug build).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-../shared/symbtr-sample}
build=${BUILD:-build/debug}
cli=$build/src/cli/ruvenk-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for f in "$dir"/*.txt; do
  "$cli" convert "$f" "$work/$(basename "$f" .txt).rvk" --spelling exact >/dev/null 2>&1 || echo "not imported: $f" >&2
done
for tuning in model exact; do
  for f in "$work"/*.rvk; do
    "$cli" notes "$f" --tuning "$tuning" 2>/dev/null || true
  done | awk -v tuning="$tuning" '
    BEGIN { split("0 9 18 27 31 40 49", fromF, " ") }
    $4 != "-" && $6 != "-" && $8 != "-" {
      p = $4; o = int(p / 7); if (p < 0 && p % 7 != 0) o--
      komas = 181 + 53 * o + fromF[p - 7 * o + 1] + $5 / 10
      wanted = 6900 + (komas - 305) * 1200 / 53 + 1200
      bend = tuning == "exact" ? $7 : $7 * 128
      played = 100 * $6 + (bend - 8192) * 200 / 8192
      e = played - wanted; if (e < 0) e = -e
      sum += e; n++; if (e > worst) worst = e
    }
    END {
      if (n == 0) { print "no notes measured in " tuning " tuning" > "/dev/stderr"; exit 1 }
      printf "MIDI pitch, %s tuning: %d notes, mean %.4f cents, worst %.4f cents\n", tuning, n, sum / n, worst }'
done
"$build/tests/tuning_accuracy"
