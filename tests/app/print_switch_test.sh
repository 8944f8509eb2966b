#!/usr/bin/env bash
# The print switch of the program: "ruvenk --print FILE --output OUT.pdf"
# prints every page of the score and quits; a missing file fails.
set -u
src=${1:?source tree}
app=${RUVENK:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected $2, got $3"
    failures=$((failures + 1))
  fi
}

pages() {
  pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'
}

XDG_CONFIG_HOME=$work timeout 60 "$app" --print "$src/examples/buselik.rvk" --output "$work/one.pdf"
check "one-page score: exit" 0 $?
check "one-page score: pages" 1 "$(pages "$work/one.pdf")"

XDG_CONFIG_HOME=$work timeout 60 "$app" /p "$src/tests/golden/page-limit.rvk" --output "$work/many.pdf"
check "long score: exit" 0 $?
many=$(pages "$work/many.pdf")
[ "${many:-0}" -gt 1 ] || { echo "FAIL long score: $many pages"; failures=$((failures + 1)); }

XDG_CONFIG_HOME=$work timeout 60 "$app" --print "$work/missing.rvk" --output "$work/none.pdf" 2>/dev/null
check "missing file: exit" 1 $?

# A score with a read error: told on standard error; what was read is printed
# only with --partial.
head -c 120 "$src/examples/buselik.rvk" >"$work/broken.rvk"
XDG_CONFIG_HOME=$work timeout 60 "$app" --print "$work/broken.rvk" --output "$work/broken.pdf" 2>"$work/err"
check "read error: exit" 1 $?
grep -q "Dosyada" "$work/err" || { echo "FAIL read error: not reported"; failures=$((failures + 1)); }
[ -e "$work/broken.pdf" ] && { echo "FAIL read error: printed without --partial"; failures=$((failures + 1)); }
XDG_CONFIG_HOME=$work timeout 60 "$app" --print "$work/broken.rvk" --output "$work/broken.pdf" --partial 2>"$work/err"
check "read error, --partial: exit" 1 $?
check "read error, --partial: pages" 1 "$(pages "$work/broken.pdf")"

# What is not a score file: a folder, a FIFO without a writer, an endless
# device. Each is refused at once with the reason, and nothing is printed.
mkfifo "$work/fifo"
for input in "$work" "$work/fifo" /dev/zero; do
  XDG_CONFIG_HOME=$work timeout 60 "$app" --print "$input" --output "$work/none.pdf" 2>"$work/err"
  check "$input: exit" 1 $?
  grep -q "cannot read $input" "$work/err" || { echo "FAIL $input: not reported"; cat "$work/err"; failures=$((failures + 1)); }
done
[ -e "$work/none.pdf" ] && { echo "FAIL not a score: printed"; failures=$((failures + 1)); }

# Printing into a file that cannot take the whole PDF: reported, exit 1, and
# an older file of that name stays as it was.
echo old >"$work/full.pdf"
(ulimit -f 8; trap '' XFSZ; XDG_CONFIG_HOME=$work timeout 60 "$app" --print "$src/tests/golden/page-limit.rvk" \
  --output "$work/full.pdf" 2>"$work/err")
check "full disk: exit" 1 $?
grep -q "cannot write $work/full.pdf: File too large" "$work/err" || { echo "FAIL full disk: not reported"; cat "$work/err"; failures=$((failures + 1)); }
check "full disk: old file" old "$(cat "$work/full.pdf")"
check "full disk: no temporary file" 0 "$(find "$work" -name 'full.pdf~*' | wc -l)"

XDG_CONFIG_HOME=$work timeout 60 "$app" --output x.pdf 2>/dev/null
check "--output alone: exit" 2 $?

[ $failures -eq 0 ] && echo "print switch works"
exit $failures
