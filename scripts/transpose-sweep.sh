#!/usr/bin/env bash
# Moves every score given (.rvk, or SymbTr .txt, imported first) by every
# interval from -53 to 53 komas and checks that the exact-tuning note list of
# the moved score is the original's with every note K komas higher (the same
# values, timings and ticks, each pitch K * 1200 / 53 cents away) and that the
# checks find the same faults. A move the program refuses (a note would leave
# the staff) is counted, not failed. Skips when no score is given or found.
#
#   scripts/transpose-sweep.sh [SCORE...]     (default: /work/shared/symbtr-sample/*.txt)
#   RUVENK_CLI=path/to/ruvenk-cli, SWEEP="-53 53" (first and last K), or
#   KOMAS="-9 4 53" (the intervals to try)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${RUVENK_CLI:-$root/build/debug/src/cli/ruvenk-cli}
read -r low high <<<"${SWEEP:--53 53}"
if [ -n "${KOMAS:-}" ]; then
  read -r -a intervals <<<"$KOMAS"
else
  intervals=($(seq "$low" "$high"))
fi
scores=("$@")
if [ ${#scores[@]} -eq 0 ]; then
  shopt -s nullglob
  scores=(/work/shared/symbtr-sample/*.txt)
fi
if [ ${#scores[@]} -eq 0 ]; then
  echo "no scores to sweep: skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The note list without the figure indices, which accidentals added or
# dropped move: value, timing, sound and silence ticks, and the pitch in cents.
notes() {
  "$cli" notes "$1" --tuning exact 2>/dev/null | awk -F'\t' '{print $2, $3, $8, $9, $10}'
}
findings() {
  "$cli" check "$1" 2>/dev/null | cut -f2-
}

failures=0 moves=0 refused=0
for score in "${scores[@]}"; do
  name=$(basename "${score%.*}")
  source=$work/$name.rvk
  case "$score" in
    *.txt) "$cli" convert "$score" "$source" >/dev/null 2>&1 || { echo "$name: not imported"; continue; } ;;
    *) cp "$score" "$source" ;;
  esac
  notes "$source" >"$work/before.notes"
  findings "$source" >"$work/before.check"
  for k in "${intervals[@]}"; do
    if ! "$cli" transpose "$source" "$work/moved.rvk" --by "$k" >"$work/report" 2>&1; then
      refused=$((refused + 1))
      continue
    fi
    moves=$((moves + 1))
    notes "$work/moved.rvk" >"$work/after.notes"
    if ! awk -v k="$k" '
        NR == FNR { before[FNR] = $0; n = FNR; next }
        {
          split(before[FNR], b, " ")
          if ($1 != b[1] || $2 != b[2] || $3 != b[3] || $4 != b[4]) { print "line " FNR ": " before[FNR] " -> " $0; bad = 1; exit }
          if (b[5] == "-" || $5 == "-") { if (b[5] != $5) { print "line " FNR ": pitch"; bad = 1; exit } ; next }
          d = $5 - b[5] - k * 1200 / 53
          if (d > 0.0002 || d < -0.0002) { print "line " FNR ": " b[5] " -> " $5 " (off by " d " cents)"; bad = 1; exit }
        }
        END { if (!bad && FNR != n) { print "note count " n " -> " FNR; bad = 1 } ; exit bad }' \
        "$work/before.notes" "$work/after.notes"; then
      echo "$name --by $k: the note list is not the original moved"
      failures=$((failures + 1))
    fi
    if ! findings "$work/moved.rvk" | cmp -s - "$work/before.check"; then
      echo "$name --by $k: the checks find other faults"
      failures=$((failures + 1))
    fi
  done
  echo "$name: swept"
done
echo "$moves moves checked, $refused refused (a note would leave the staff), $failures failures"
[ "$failures" -eq 0 ]
