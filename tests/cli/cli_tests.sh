#!/usr/bin/env bash
# The command-line tool on real files: the sample score, an old-format file
# built here, a damaged file and usage errors.
set -u
root=$1
cli=${RUVENK_CLI:?}
. "$(dirname "$0")/check_lib.sh"

example=$root/examples/buselik.rvk
printf ' 1 \r\n 4 \r\n 15 \r\n 7 \r\n 12 \r\n 9 \r\n 8 \r\n4T8d.=/\r\n' >"$work/old.rvk"
head -c 40 "$example" >"$work/cut.rvk"

check "info example" 0 "$cli" info "$example"
expect_out "info example" '"fileVersion": 21'
expect_out "info example" '"loadError": 0'
expect_out "info example" '"makam": "Buselik "'
expect_out "info example" '"figuresByKind": {"sAyirgac": 1, "sHane": 1, "sNota": 1}'
expect_out "info example" '"lyricLineCount": 1'

check "info old format" 0 "$cli" info "$work/old.rvk"
expect_out "info old format" '"fileVersion": 10'
expect_out "info old format" '"figureCount": 6'

check "info damaged" 1 "$cli" info "$work/cut.rvk"
expect_out "info damaged" '"loadError": 3'
expect_err "info damaged" 'Dosyada, notalarda hata var!'

check "info missing file" 2 "$cli" info "$work/none.rvk"
expect_err "info missing file" "none.rvk"

check "convert example" 0 "$cli" convert "$example" "$work/copy.rvk"
cmp -s "$example" "$work/copy.rvk" || { echo "FAIL convert example: bytes differ"; failures=$((failures + 1)); }

check "convert old format" 0 "$cli" convert "$work/old.rvk" "$work/new.rvk"
[ "$(head -c 3 "$work/new.rvk")" = "R21" ] || { echo "FAIL convert old format: not R21"; failures=$((failures + 1)); }
check "info converted" 0 "$cli" info "$work/new.rvk"
expect_out "info converted" '"figureCount": 6'

check "convert damaged" 1 "$cli" convert "$work/cut.rvk" "$work/x.rvk"
[ ! -e "$work/x.rvk" ] || { echo "FAIL convert damaged: wrote output"; failures=$((failures + 1)); }
check "convert to unwritable place" 2 "$cli" convert "$example" "$work/no/such/dir/x.rvk"

check "dump example" 0 "$cli" dump "$example"
# Positions after one screen pass at 1280, timing after the formal check.
printf '0\tsHane\t0\t5\t-\t63\t240\n1\tsNota\t0\t5\t2\t93\t240\n2\tsAyirgac\t0\t4\t-\t123\t240\n' >"$work/want"
cmp -s "$work/out" "$work/want" || { echo "FAIL dump example"; cat "$work/out"; failures=$((failures + 1)); }
check "dump old format" 0 "$cli" dump "$work/old.rvk"
expect_out "dump old format" "$(printf '3\tsNokta\t0\t2')"

# trace --names: the plain log with glyph and figure-kind names appended.
golden=$root/tests/golden
check "trace names" 0 env QT_QPA_PLATFORM=offscreen "$cli" trace "$golden/codes-onyedili.rvk" --names
sed 's/ # .*//' "$work/out" | cmp -s - "$golden/codes-onyedili.trace" ||
  fail "trace names: without the names the log is not the plain one"
expect_out "trace names" "bitmap 188 "
expect_out "trace names" " # Barok treble clef"
expect_out "trace names" " # sAriza"
[ "$(grep -c '^figure .* # s[A-Z]' "$work/out")" = "$(grep -c '^figure ' "$golden/codes-onyedili.trace")" ] ||
  fail "trace names: a figure line without its kind"
[ "$(grep -c '^bitmap .* # [A-Za-z]' "$work/out")" = "$(grep -c '^bitmap ' "$golden/codes-onyedili.trace")" ] ||
  fail "trace names: a bitmap line without its glyph"

# dump of a MIDI file: its events; a file of another kind is refused.
check "midi for dump" 0 "$cli" midi "$root/tests/perform/fixtures/koma.rvk" "$work/koma.mid"
check "dump midi" 0 "$cli" dump "$work/koma.mid"
expect_out "dump midi" "format 1 tracks 5 division 7680"
expect_out "dump midi" "tempo 1000000"
check "dump missing midi" 2 "$cli" dump "$work/none.mid"
cp "$example" "$work/fake.mid"
check "dump not midi" 1 "$cli" dump "$work/fake.mid"
expect_err "dump not midi" "not a MIDI file"

check "no command" 2 "$cli"
check "unknown command" 2 "$cli" frobnicate
expect_err "unknown command" "usage:"
check "info with two files" 2 "$cli" info "$example" "$example"
check "convert with one file" 2 "$cli" convert "$example"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all command-line checks passed"
