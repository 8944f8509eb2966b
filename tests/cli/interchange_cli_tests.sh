#!/usr/bin/env bash
# convert with SymbTr text scores in and MusicXML out: counts, warnings with
# their rows, malformed files, the general check of an import, the export.
set -u
cli=${RUVENK_CLI:?}
. "$(dirname "$0")/check_lib.sh"
row() {  # KOD NOTA53 KOMA53 PAY PAYDA MS LNS SOZ OFFSET
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t96\t%s\t%s\n' "$n" "$1" "$2" "$2" "$3" "$3" "$4" "$5" "$6" "$7" "$8" "$9"
  n=$((n + 1))
}

# Rast in Sofyan: a pick-up rest, a 5/8 note tied over, a triplet, a pitch
# above the staff, a label and a lyric line.
symbtr=$work/rast--sarki--sofyan--deneme--ruvenk.txt
n=1
{
  printf 'Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n'
  row 51 "" 0 4 4 0 6 Sofyan 0.0
  row 9 Es -1 1 4 1000 100 "" 0.25
  row 9 Sol4 296 5 8 2500 95 "SAZ" 0.875
  row 9 Si4b1 313 1 8 500 95 "Gül" 1.0
  row 9 Do5 318 1 12 333 95 "le " 1.0833
  row 9 Re5 327 1 12 333 95 "" 1.1667
  row 9 Mi5b2 334 1 12 333 95 "" 1.25
  row 9 Fa5#4 344 1 4 1000 50 "" 1.5
  row 9 Do7 424 1 2 2000 95 "" 2.0
} >"$symbtr"

check "import" 0 "$cli" convert "$symbtr" "$work/out.rvk" --report
expect_lines "import report" "notes 8 rests 1 accidentals 1 ties 1 measures 2 warnings 1 spelling notation "
expect_err "import warning" "deneme--ruvenk.txt: satır 9: porteye sığmayan bir ses oktav pes yazıldı"
check "import, exact spelling" 0 "$cli" convert "$symbtr" "$work/exact.rvk" --report --spelling exact
expect_out "exact spelling reported" "spelling exact"
check "unknown spelling" 2 "$cli" convert "$symbtr" "$work/exact.rvk" --spelling kaba
check "general check of the import" 0 "$cli" check "$work/out.rvk"
check "the import plays" 0 "$cli" notes "$work/out.rvk"
check "info of the import" 0 "$cli" info "$work/out.rvk"
expect_out "makam restored" "Rast "

# Malformed: the row, and nothing written.
bad=$work/bad--sarki--sofyan--x--y.txt
{ head -3 "$symbtr"; printf '3\t9\tSol4\tG4\t296\n'; } >"$bad"
check "malformed" 1 "$cli" convert "$bad" "$work/bad.rvk"
expect_err "malformed row" "satır 3: 5 sütun var, 13 olmalı"
expect_err "malformed not written" "bad.rvk not written"
[ ! -e "$work/bad.rvk" ] || { echo "FAIL malformed: output written"; failures=$((failures + 1)); }
check "missing file" 2 "$cli" convert "$work/none.txt" "$work/none.rvk"
check "one file only" 2 "$cli" convert "$symbtr"
check "picture straight from SymbTr" 0 "$cli" convert "$symbtr" "$work/out.png"
[ -s "$work/out.png" ] || { echo "FAIL picture straight from SymbTr: nothing written"; failures=$((failures + 1)); }

# MusicXML out of a score, and straight out of a SymbTr file.
check "export" 0 "$cli" convert "$work/out.rvk" "$work/out.musicxml"
grep -qF '<key-accidental smufl="accidentalKomaFlat">quarter-flat</key-accidental>' "$work/out.musicxml" ||
  { echo "FAIL export: no koma-flat key accidental"; failures=$((failures + 1)); }
grep -qF '<alter>-0.5</alter>' "$work/out.musicxml" ||
  { echo "FAIL export: no two-koma alter at the nearest quarter tone"; failures=$((failures + 1)); }
check "export, exact alterations" 0 "$cli" convert "$work/out.rvk" "$work/exact.musicxml" --exact-alter
grep -qF '<alter>-0.4528</alter>' "$work/exact.musicxml" ||
  { echo "FAIL export: no exact two-koma alter"; failures=$((failures + 1)); }
check "import to MusicXML" 0 "$cli" convert "$symbtr" "$work/direct.xml"
cmp -s "$work/out.musicxml" "$work/direct.xml" || { echo "FAIL direct export differs"; failures=$((failures + 1)); }
if command -v xmllint >/dev/null; then
  check "well-formed" 0 xmllint --noout "$work/out.musicxml"
fi
check "export of an unreadable score" 1 "$cli" convert "$bad" "$work/bad.musicxml"

[ "$failures" = 0 ] && echo "interchange cli tests passed"
exit "$failures"
