#!/usr/bin/env bash
# Checks the C++ sources against .clang-format. Every tracked .cpp and .h file
# must be formatted, except the files listed in scripts/format-exceptions.txt:
# those were written before the check, and are left as they are so that work
# going on in them elsewhere does not meet a reformatting; in them only the
# lines changed since BASE are checked (default: the previous commit, so that
# CI on a fresh clone checks the change it was given). A listed file that has
# become clean should leave the list, so that it stays checked as a whole.
#
#   scripts/check-format.sh [BASE]
set -u
cd "$(dirname "$0")/.." || exit 2
format=${CLANG_FORMAT:-clang-format}
format_diff=${CLANG_FORMAT_DIFF:-clang-format-diff}
exceptions=scripts/format-exceptions.txt
command -v "$format" >/dev/null || { echo "no $format"; exit 2; }

base=${1:-}
if [ -z "$base" ] && git rev-parse -q --verify HEAD~1 >/dev/null; then base=HEAD~1; fi

listed=$(grep -v '^#' "$exceptions" | sed '/^$/d' | sort -u)
failures=0
all=$(git ls-files '*.cpp' '*.h' | sort)
checked=$(comm -23 <(echo "$all") <(echo "$listed"))
# shellcheck disable=SC2086
if ! "$format" --dry-run -Werror $checked >/dev/null 2>&1; then
  for file in $checked; do
    "$format" --dry-run -Werror "$file" >/dev/null 2>&1 && continue
    echo "$file is not formatted (clang-format -i $file):"
    "$format" "$file" | diff "$file" - | head -20
    failures=$((failures + 1))
  done
fi

for file in $listed; do
  [ -e "$file" ] || { echo "$exceptions names $file, which is gone"; failures=$((failures + 1)); }
done

# The changed lines of the listed files.
if [ -n "$base" ] && [ -n "$listed" ]; then
  command -v "$format_diff" >/dev/null || { echo "no $format_diff"; exit 2; }
  # shellcheck disable=SC2086
  changes=$(git diff -U0 --no-color "$base" -- $listed | "$format_diff" -p1 -binary "$format")
  if [ -n "$changes" ]; then
    echo "lines changed since $base are not formatted:"
    echo "$changes"
    failures=$((failures + 1))
  fi
fi

[ $failures -eq 0 ] || { echo "format check failed"; exit 1; }
echo "format check passed${base:+ (changed lines since $base)}"
