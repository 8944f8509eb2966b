#!/usr/bin/env bash
# ruvenk-cli transpose: its options and refusals, the report with the
# catalogue's makam of the moved key signature, and over small fixtures (an
# accidental of every code in two systems, a repeat with voltas, a segno
# chain) the moved note list is the original's with every pitch the interval
# away and the checks find what they found before.
set -u
root=$1
cli=${RUVENK_CLI:?}
. "$(dirname "$0")/check_lib.sh"

example=$root/examples/buselik.rvk  # Buselik, one note on the middle line

check "no interval" 2 "$cli" transpose "$example" "$work/out.rvk"
check "both intervals" 2 "$cli" transpose "$example" "$work/out.rvk" --by 9 --to L
check "bad step" 2 "$cli" transpose "$example" "$work/out.rvk" --to k
expect_err "bad step" "--to takes a staff step"
check "too far" 2 "$cli" transpose "$example" "$work/out.rvk" --by 107
check "no file" 2 "$cli" transpose "$work/none.rvk" "$work/out.rvk" --by 9

# The karar from Si to La: nine komas down, the key of Nihâvend.
check "to La" 0 "$cli" transpose "$example" "$work/la.rvk" --to L
expect_out "to La" "1 nota 9 koma aşağı göçürüldü (porte üzerinde 1 basamak)."
expect_out "to La" "Nihâvend"
check "info La" 0 "$cli" info "$work/la.rvk"
expect_out "info La" '{"staffPos": 10, "komaTenths": -50'
expect_out "info La" '{"staffPos": 13, "komaTenths": -50'
check "to La again" 0 "$cli" transpose "$work/la.rvk" "$work/back.rvk" --by 9
cmp -s "$example" "$work/back.rvk" || fail "nine komas up again: not the original file"

# Beyond the staff: refused, nothing written.
check "off the staff" 1 "$cli" transpose "$root/tests/golden/codes-arel.rvk" "$work/high.rvk" --by 106
expect_err "off the staff" "portenin dışına"
[ -e "$work/high.rvk" ] && fail "off the staff: a file was written"

KOMAS="-53 -22 -9 -4 -1 1 3 5 9 22 53" RUVENK_CLI=$cli \
  bash "$root/scripts/transpose-sweep.sh" "$root/tests/golden/codes-arel.rvk" \
  "$root/tests/golden/codes-yekta.rvk" "$root/tests/perform/fixtures/repeat-volta.rvk" \
  "$root/tests/perform/fixtures/segno-chain.rvk" >"$work/sweep" 2>&1 ||
  { fail "sweep"; cat "$work/sweep"; }

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all transpose command-line checks passed"
