#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the project's sources (or the files given),
# using the dev build's compile database. Not part of CI: run it by hand before a large change.
#   bash scripts/tidy.sh                      every source under the library folders
#   bash scripts/tidy.sh shell/mirel_nib.cpp  just these files
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/dev/compile_commands.json
[ -f "$db" ] || { echo "tidy: configure the dev preset first (cmake --preset dev)" >&2; exit 2; }
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'platform/*.cpp' 'framework/*.cpp' 'sdk/*.cpp' 'presentation/*.cpp' \
    'shell/*.cpp' 'devtools/*.cpp' 'animation/*.cpp' 'scene/*.cpp' 'rendering/*.cpp' 'app/*.cpp' 'tools/*.cpp')
fi
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 8 clang-tidy -p build/dev --quiet
