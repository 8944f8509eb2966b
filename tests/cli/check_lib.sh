# Shared helpers of the command-line check scripts (sourced): a private work
# folder, a failure count, and checks of a command's exit code and output.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL $1"; failures=$((failures + 1)); }
# check NAME EXPECTED_EXIT COMMAND...: runs the command, keeps its output in
# $work/out and $work/err, and compares the exit code.
check() {
  local name=$1 want=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    fail "$name: exit $got, expected $want"; cat "$work/err"
  fi
}
expect_out() {  # NAME TEXT: the last output contains TEXT
  grep -qF -- "$2" "$work/out" || { fail "$1: output lacks '$2'"; cat "$work/out"; }
}
expect_err() {
  grep -qF -- "$2" "$work/err" || { fail "$1: error lacks '$2'"; cat "$work/err"; }
}
expect_lines() {  # NAME TEXT: the output is exactly these lines (words separated by blanks)
  [ "$(tr '\n' ' ' <"$work/out")" = "$2" ] || fail "$1: got '$(tr '\n' ' ' <"$work/out")'"
}
