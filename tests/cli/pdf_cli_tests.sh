#!/usr/bin/env bash
# PDF pages written by the program itself: a well-formed file whose pages
# print as the drawing module's do, with its text searchable; and the drawing
# module's writer in its place when the program's fonts are missing or stale,
# or the user names a font configuration of their own.
set -u
cli=${RUVENK_CLI:?}
root=${1:?}
. "$(dirname "$0")/check_lib.sh"
dir=$(dirname "$cli")

if ! command -v pdfinfo >/dev/null || ! command -v pdftoppm >/dev/null; then
  echo "poppler-utils missing: nothing checked"
  exit 0
fi
producer() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Producer: *//p'; }
pages() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }
# writer NAME FILE WANT: the file was written by the program ("Ruvenk") or by
# the drawing module ("Qt").
writer() {
  case "$(producer "$2")" in
    "$3"*) ;;
    *) fail "$1: written by '$(producer "$2")', expected $3" ;;
  esac
}
# alike NAME A.pdf B.pdf: as many pages, and no pixel of a page at 100 dpi
# differs by more than antialiasing (a quarter of the scale).
alike() {
  local name=$1 a=$2 b=$3
  [ "$(pages "$a")" = "$(pages "$b")" ] || { fail "$name: $(pages "$a") against $(pages "$b") pages"; return; }
  command -v compare >/dev/null || return 0
  rm -f "$work"/ra-*.png "$work"/rb-*.png
  pdftoppm -r 100 -png "$a" "$work/ra"
  pdftoppm -r 100 -png "$b" "$work/rb"
  for p in "$work"/ra-*.png; do
    local differ
    differ=$(compare -metric AE -fuzz 25% "$p" "${p/ra-/rb-}" /dev/null 2>&1)
    [ "$differ" = 0 ] || fail "$name: $differ pixels differ on page ${p##*ra-}"
  done
}

# A SymbTr piece with Turkish lyrics; its title comes from the file name.
piece=$work/hicaz--sarki--sofyan--gonul_sarkisi--ruvenk.txt
n=1
row() {  # KOD NOTA53 KOMA53 PAY PAYDA MS LNS SOZ OFFSET
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t96\t%s\t%s\n' "$n" "$1" "$2" "$2" "$3" "$3" "$4" "$5" "$6" "$7" "$8" "$9"
  n=$((n + 1))
}
{
  printf 'Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n'
  row 51 "" 0 4 4 0 6 Sofyan 0.0
  row 9 La4 305 1 4 1000 95 "Ağlı" 0.25
  row 9 Si4b4 310 1 4 1000 95 "yor" 0.5
  row 9 Do5#4 323 1 4 1000 95 "gönlüm" 0.75
  row 9 Re5 327 1 4 1000 95 "şimdi" 1.0
} >"$piece"

# The program's own writer: a file that reads back whole, its text searchable.
check "piece to PDF" 0 "$cli" convert "$piece" "$work/piece.pdf"
writer "piece to PDF" "$work/piece.pdf" Ruvenk
if command -v qpdf >/dev/null; then
  qpdf --check "$work/piece.pdf" >"$work/qpdf" 2>&1 || { fail "qpdf finds faults"; cat "$work/qpdf"; }
fi
pdfinfo "$work/piece.pdf" | grep -q "^Title: *Gonul sarkisi$" ||
  fail "title: $(pdfinfo "$work/piece.pdf" | grep Title)"
if command -v pdftotext >/dev/null; then
  pdftotext "$work/piece.pdf" "$work/piece.txt"
  for word in "Gonul sarkisi" "Hicaz Şarkı" Ağlı gönlüm şimdi; do
    grep -qF "$word" "$work/piece.txt" || fail "text: no '$word' in $(tr '\n' ' ' <"$work/piece.txt")"
  done
fi

# The drawing module's pages, against which the program's are held: a font
# configuration of the user's own leaves the writing to it.
drawn() { env FONTCONFIG_FILE=/etc/fonts/fonts.conf "$cli" "$@"; }
if [ -f /etc/fonts/fonts.conf ]; then
  check "user's font configuration" 0 drawn convert "$piece" "$work/piece-qt.pdf"
  writer "user's font configuration" "$work/piece-qt.pdf" Qt
  alike "piece" "$work/piece.pdf" "$work/piece-qt.pdf"
  # Scores that draw every kind of figure, both note styles, both paper sizes.
  for score in lyrics style0 style1 style3 ties-hattat hairpins voltas keysig-style2 accidentals-arel-hattat; do
    file=$root/tests/golden/$score.rvk
    check "$score" 0 "$cli" convert "$file" "$work/$score.pdf"
    check "$score, drawing module" 0 drawn convert "$file" "$work/$score-qt.pdf"
    alike "$score" "$work/$score.pdf" "$work/$score-qt.pdf"
  done
  check "Letter" 0 "$cli" convert "$root/tests/golden/lyrics.rvk" "$work/letter.pdf" --page-size Letter
  check "Letter, drawing module" 0 drawn convert "$root/tests/golden/lyrics.rvk" "$work/letter-qt.pdf" --page-size Letter
  pdfinfo "$work/letter.pdf" | grep -q "^Page size: *612 x 792 pts" || fail "Letter: $(pdfinfo "$work/letter.pdf" | grep 'Page size')"
  alike "Letter" "$work/letter.pdf" "$work/letter-qt.pdf"
fi

# The program in a folder of its own: with both fonts beside it, it writes
# the pages itself; without the text fonts, or with a picture font written
# for another glyph table, the drawing module writes them, from the same
# score, in the same pages.
program() {  # FOLDER: the program and its modules, linked or copied there
  mkdir -p "$1"
  for f in ruvenk-cli ruvenk-cli-draw.so ruvenk-cli-synth.so; do
    ln -f "$dir/$f" "$1/$f" 2>/dev/null || cp "$dir/$f" "$1/$f"
  done
}
program "$work/full"
cp "$dir/ruvenk-pictures.ttf" "$work/full/"
cp -r "$dir/ruvenk-fonts" "$work/full/"
check "own folder" 0 "$work/full/ruvenk-cli" convert "$piece" "$work/full.pdf"
writer "own folder" "$work/full.pdf" Ruvenk
program "$work/bare"
cp "$dir/ruvenk-pictures.ttf" "$work/bare/"
check "no text fonts" 0 "$work/bare/ruvenk-cli" convert "$piece" "$work/bare.pdf"
writer "no text fonts" "$work/bare.pdf" Qt
alike "no text fonts" "$work/bare.pdf" "$work/full.pdf"
program "$work/stale"
cp -r "$dir/ruvenk-fonts" "$work/stale/"
cp "$(ls "$dir"/ruvenk-fonts/*.ttf | head -1)" "$work/stale/ruvenk-pictures.ttf"
check "stale picture font" 0 "$work/stale/ruvenk-cli" convert "$piece" "$work/stale.pdf"
writer "stale picture font" "$work/stale.pdf" Qt
alike "stale picture font" "$work/stale.pdf" "$work/full.pdf"
# Text fonts whose glyph tables are damaged (their names still readable): the
# drawing module writes the pages, with their text, never a textless page.
program "$work/damaged"
cp "$dir/ruvenk-pictures.ttf" "$work/damaged/"
cp -r "$dir/ruvenk-fonts" "$work/damaged/"
python3 - "$work"/damaged/ruvenk-fonts/*.ttf <<'PY'
import struct, sys
for path in sys.argv[1:]:
    data = bytearray(open(path, 'rb').read())
    for i in range(struct.unpack('>H', data[4:6])[0]):
        tag, _, offset, _ = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
        if tag == b'loca':
            data[offset + 40:offset + 44] = b'\x7f\x7f\x7f\x7f'  # a glyph far past the glyph table
    open(path, 'wb').write(data)
PY
check "damaged text fonts" 0 "$work/damaged/ruvenk-cli" convert "$piece" "$work/damaged.pdf"
writer "damaged text fonts" "$work/damaged.pdf" Qt
if command -v pdftotext >/dev/null; then
  pdftotext "$work/damaged.pdf" "$work/damaged.txt"
  grep -qF "gönlüm" "$work/damaged.txt" || fail "damaged text fonts: the text is missing"
fi
# A batch draws its PDF files with the program's writer too.
check "batch" 0 "$cli" convert --to pdf --out-dir "$work/batch" "$piece" "$root/tests/golden/lyrics.rvk"
writer "batch" "$work/batch/lyrics.pdf" Ruvenk
alike "batch" "$work/batch/lyrics.pdf" "$work/lyrics.pdf"

echo "$failures failed"
[ "$failures" -eq 0 ]
