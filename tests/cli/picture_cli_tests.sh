#!/usr/bin/env bash
# Pictures and printed pages of whole scores: a PNG or SVG of the screen holds
# every page and the full width of the staves with a margin on both sides,
# and a PDF gives every page, however long the score.
set -u
root=$1
cli=${RUVENK_CLI:?}
. "$(dirname "$0")/check_lib.sh"

# Width and height of a PNG from its header (bytes 16..23, big-endian).
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
# The number of pages of a PDF, as a reader counts them (the page objects
# may lie in a compressed object stream).
pdf_pages() {
  pdfinfo "$1" | awk '/^Pages:/ { print $2 }'
}

long=$root/tests/golden/page-limit.rvk   # longer than ten screen pages
short=$root/examples/buselik.rvk

check "pdf of a long score" 0 "$cli" convert "$long" "$work/long.pdf"
pages=$(pdf_pages "$work/long.pdf")
[ "$pages" -gt 10 ] || fail "pdf of a long score: $pages pages"

# At 1280: staves from 6 to 906, a margin of ten step units (60) on each side;
# a screen page is 1554 high.
for score in long short; do
  file=$long; want_pages=$pages
  if [ $score = short ]; then file=$short; want_pages=1; fi
  check "png of the $score score" 0 "$cli" convert "$file" "$work/$score.png"
  size=$(png_size "$work/$score.png")
  [ "$size" = "1020 $((want_pages * 1554))" ] || fail "png of the $score score: $size"
  check "svg of the $score score" 0 "$cli" convert "$file" "$work/$score.svg"
  grep -q "viewBox=\"0 0 1020 $((want_pages * 1554))\"" "$work/$score.svg" ||
    fail "svg of the $score score: $(grep -o 'viewBox="[^"]*"' "$work/$score.svg")"
done

# A wider screen (base unit 5, step 10) widens the picture with its staves:
# 1500 of staff and 100 on each side; a page of 2590.
check "png at 1750" 0 "$cli" convert "$short" "$work/wide.png" --screen-width 1750
size=$(png_size "$work/wide.png")
[ "$size" = "1700 2590" ] || fail "png at 1750: $size"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all picture checks passed"
