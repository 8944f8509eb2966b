#!/usr/bin/env bash
# ruvenk-cli edit: scripts applied to an empty score and to the sample score,
# the printed beeps, message boxes and dialogs, the final cursor line, the
# written file, and the errors of bad scripts and arguments.
set -u
root=$1
cli=${RUVENK_CLI:?}
. "$(dirname "$0")/check_lib.sh"
# run NAME EXPECTED_EXIT SCRIPT_TEXT ARGS...: writes the script, runs edit
# with it, keeps standard output and error in $work/out and $work/err.
run() {
  local name=$1 want=$2 text=$3
  shift 3
  printf '%s' "$text" >"$work/script"
  "$cli" edit "$@" --script "$work/script" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$want" ] || { fail "$name: exit $got, expected $want"; cat "$work/err"; }
}
expect_out_exactly() {  # NAME TEXT
  printf '%s' "$2" | cmp -s - "$work/out" || { fail "$1: output differs"; echo "--- got:"; cat "$work/out"; echo "--- expected:"; printf '%s' "$2"; }
}

example=$root/examples/buselik.rvk

# Typing into an empty score: no beeps, the final line, a score that reads back.
run "typing" 0 $'char D\nchar 8\nchar r\n' - "$work/typed.rvk"
expect_out_exactly "typing" $'cursor 2 mark -1 lyricLine 0\n'
"$cli" info "$work/typed.rvk" >"$work/info" 2>&1 || fail "typing: written score does not read back"
grep -qF '"figuresByKind": {"sNota": 2}' "$work/info" || { fail "typing: figures"; cat "$work/info"; }
grep -qF 'D8 r8 ' "$work/typed.rvk" || fail "typing: the notes are not eighths on D and r"

# Refusals print their beeps: a character (100 ms) and an arrow key (50 ms).
run "beeps" 0 $'char :\nkey Left\n' - "$work/beeps.rvk"
expect_out_exactly "beeps" $'beep 440 100\nbeep 440 50\ncursor 0 mark -1 lyricLine 0\n'

# Escapes: the degree sign as a code-page byte, carriage return; comments and blank lines.
run "escapes" 0 $'# barlines\nchar \\xB0\n\nchar \\r\n' - "$work/bars.rvk"
grep -qF $'\xB0^' "$work/bars.rvk" || fail "escapes: dashed barline and new staff not written"

# Lyrics mode: the sizes dialog is cancelled; a lyric row deleted after the question.
run "lyrics" 0 $'char T\nkey PageDown\nchar ş\nanswer yes\nchar #\n' - "$work/lyrics.rvk"
expect_out_exactly "lyrics" $'dialog "Boyutlar" cancel\nmessage "Güfteyi Sil" "Bu düzeydeki güfteyi tümüyle silmek mi istiyorsunuz?"\ndialog "Boyutlar" cancel\ncursor 1 mark -1 lyricLine 0\n'

run "lyrics kept" 0 $'char T\nkey PageDown\nchar ş\nkey PageUp\n' - "$work/kept.rvk"
grep -qF $'"\xFE"-' "$work/kept.rvk" || fail "lyrics kept: the syllable is not in the file"

# Dialogs without a window are cancelled; the volta start then beeps.
run "dialogs" 0 $'cmd 32826\nchar [\n' - "$work/d.rvk"
expect_out_exactly "dialogs" $'dialog "Dolap" cancel\nbeep 440 100\ndialog "Dolap" cancel\ncursor 0 mark -1 lyricLine 0\n'

# Select all, copy and paste on the sample score; the mark in the last line.
run "clipboard" 0 $'cmd 32932\ncmd 57634\ncmd 57637\ncmd 32930\n' "$example" "$work/twice.rvk"
expect_out_exactly "clipboard" $'cursor 6 mark 6 lyricLine 0\n'
"$cli" info "$work/twice.rvk" >"$work/info" 2>&1
grep -qF '"figureCount": 6' "$work/info" || { fail "clipboard: figure count"; cat "$work/info"; }

# Mouse entry at the screen width given: the middle line lies at y 116 on a
# 700-pixel screen, at 240 - 124 = staff position 19 on the default one.
run "narrow screen" 0 $'mouse left 200 116\nup 200 116\n' - "$work/narrow.rvk" --screen-width 700
grep -qF 'T4 ' "$work/narrow.rvk" || fail "narrow screen: no note on the middle line"
run "default screen" 0 $'mouse left 200 116\nup 200 116\n' - "$work/wide.rvk"
grep -qF 'v4 ' "$work/wide.rvk" || fail "default screen: no note on position 19"
run "figure bar buttons" 0 $'press 32786\nmouse left 200 174\nup 200 174\nrelease 32786\n' - "$work/b.rvk"
grep -qF 'T7 ' "$work/b.rvk" || fail "figure bar buttons: no sixteenth note"

# Undo and redo: a session undone to the start gives the empty score's bytes,
# redone to the end the session's; on the sample score a cut is taken back,
# cursor and mark included. Nothing to undo is refused with a beep.
run "empty" 0 '' - "$work/empty.rvk"
run "undo to the start" 0 $'char T\nchar d\nchar 8\nkey Backspace\nkey Backspace\nundo\nundo\nundo\nundo\nundo\n' - "$work/undone.rvk"
expect_out_exactly "undo to the start" $'cursor 0 mark -1 lyricLine 0\n'
cmp -s "$work/empty.rvk" "$work/undone.rvk" || fail "undo to the start: bytes differ from the empty score"
run "typed" 0 $'char T\nchar d\nchar 8\n' - "$work/typed2.rvk"
run "redo to the end" 0 $'char T\nchar d\nchar 8\nundo\nundo\nundo\nredo\nredo\nredo\n' - "$work/redone.rvk"
cmp -s "$work/typed2.rvk" "$work/redone.rvk" || fail "redo to the end: bytes differ from the typed score"
run "sample as read" 0 '' "$example" "$work/same.rvk"
run "cut undone" 0 $'key Home\nkey Right\ncmd 32930\nkey Right\ncmd 57635\nundo\n' "$example" "$work/uncut.rvk"
expect_out_exactly "cut undone" $'cursor 3 mark 2 lyricLine 0\n'
cmp -s "$work/same.rvk" "$work/uncut.rvk" || fail "cut undone: bytes differ from the sample"
run "nothing to undo" 0 $'undo\nredo\n' - "$work/x.rvk"
expect_out_exactly "nothing to undo" $'beep 440 100\nbeep 440 100\ncursor 0 mark -1 lyricLine 0\n'
rm -f "$work/x.rvk"
run "undo takes nothing" 2 $'undo 3\n' - "$work/x.rvk"

# Bad scripts and arguments: exit 2, nothing written.
run "unknown verb" 2 $'char T\nfrobnicate\n' - "$work/x.rvk"
expect_err "unknown verb" "line 2"
expect_err "unknown verb" "frobnicate"
[ ! -e "$work/x.rvk" ] || fail "unknown verb: wrote output"
run "unknown dialog" 2 $'dialog Dolap text=1.\n' - "$work/x.rvk"
expect_err "unknown dialog" "unknown dialog 'Dolap'"
run "two characters" 2 $'char ab\n' - "$work/x.rvk"
run "not code page 1254" 2 $'char Ω\n' - "$work/x.rvk"
run "unknown key" 2 $'key F5\n' - "$work/x.rvk"
run "unknown command" 2 $'cmd 1\n' - "$work/x.rvk"
expect_err "unknown command" "no editing command 1"
run "push button" 2 $'press 32810\n' - "$work/x.rvk"
run "bad mouse" 2 $'mouse middle 1 2\n' - "$work/x.rvk"
run "bad answer" 2 $'answer maybe\n' - "$work/x.rvk"
run "zero width" 2 '' - "$work/x.rvk" --screen-width 0
"$cli" edit - "$work/x.rvk" >/dev/null 2>"$work/err"; [ $? = 2 ] || fail "no script: exit code"
"$cli" edit - "$work/x.rvk" --script "$work/none" >/dev/null 2>"$work/err"; [ $? = 2 ] || fail "missing script: exit code"

# A damaged score is reported and not edited.
head -c 40 "$example" >"$work/cut.rvk"
run "damaged" 1 $'char T\n' "$work/cut.rvk" "$work/x.rvk"
expect_err "damaged" "Dosyada, notalarda hata var!"
[ ! -e "$work/x.rvk" ] || fail "damaged: wrote output"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all edit checks passed"
