#!/usr/bin/env bash
# The core (everything under src/ but the Qt, audio, command-line and
# application adapters) must build without Qt or FluidSynth: no such header
# may be included there.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root/src" || exit 2
core_dirs=$(ls -d model figures view perform check dialogs platform 2>/dev/null)
hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/|fluidsynth|SDL)' $core_dirs 2>/dev/null)
if [ -n "$hits" ]; then
  echo "platform headers in the core:"
  echo "$hits"
  exit 1
fi
echo "core is free of platform headers"
