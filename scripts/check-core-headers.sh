#!/usr/bin/env bash
# The core (everything under src/ but the Qt, audio, command-line and
# application adapters) must build without Qt, FluidSynth or SDL: no such
# header may be included there. Given a build directory as well, the compile
# commands of the core and of its tests (compile_commands.json) must carry no
# include directory, definition or option of those libraries either, even in
# a build where they are found.
set -u
root=$(cd "${1:-$(dirname "$0")/..}" && pwd) || exit 2
build=${2:-}
if [ -n "$build" ]; then build=$(cd "$build" && pwd) || exit 2; fi
core_dirs="model walk figures view perform check commands dialogs interchange pdf platform"
cd "$root/src" || exit 2
hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/|fluidsynth|SDL)' $core_dirs 2>/dev/null)
if [ -n "$hits" ]; then
  echo "platform headers in the core:"
  echo "$hits"
  exit 1
fi
echo "core is free of platform headers"
[ -n "$build" ] || exit 0

commands=$build/compile_commands.json
[ -f "$commands" ] || { echo "no $commands"; exit 2; }
# CMake writes each entry's "command" line before its "file" line. Paths of
# the checkout and of the build are taken out first, so that only the flags are looked at.
flags=$(awk -v root="$root" -v build="$build" -v dirs="$core_dirs" '
  function strip(text, path,    p) {
    while ((p = index(text, path)) > 0) text = substr(text, 1, p - 1) "DIR" substr(text, p + length(path))
    return text
  }
  BEGIN { n = split(dirs, d, " ") }
  /"command":/ { command = $0 }
  /"file":/ {
    core = 0
    for (i = 1; i <= n; i++)
      if (index($0, root "/src/" d[i] "/") || index($0, root "/tests/" d[i] "/")) core = 1
    if (!core) next
    ++checked
    line = strip(strip(command, build), root)
    bad = ""
    m = split(line, words, " ")
    for (i = 1; i <= m; i++)
      if (tolower(words[i]) ~ /qt|fluid|sdl/) bad = bad " " words[i]
    if (bad != "") {
      file = $0
      sub(/^ *"file": "/, "", file)
      sub(/",?$/, "", file)
      print "  " strip(file, root) ":" bad
    }
  }
  END { if (checked == 0) print "no compile command of the core found" }
' "$commands")
if [ -n "$flags" ]; then
  echo "platform flags in the core's compile commands:"
  echo "$flags"
  exit 1
fi
echo "core compile commands are free of platform flags"
