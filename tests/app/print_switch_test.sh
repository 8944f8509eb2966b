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

# A score with a read error: told on standard error, what was read is printed.
head -c 120 "$src/examples/buselik.rvk" >"$work/broken.rvk"
XDG_CONFIG_HOME=$work timeout 60 "$app" --print "$work/broken.rvk" --output "$work/broken.pdf" 2>"$work/err"
check "read error: exit" 1 $?
grep -q "Dosyada" "$work/err" || { echo "FAIL read error: not reported"; failures=$((failures + 1)); }
check "read error: pages" 1 "$(pages "$work/broken.pdf")"

XDG_CONFIG_HOME=$work timeout 60 "$app" --output x.pdf 2>/dev/null
check "--output alone: exit" 2 $?

[ $failures -eq 0 ] && echo "print switch works"
exit $failures
