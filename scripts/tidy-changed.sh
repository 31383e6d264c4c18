#!/usr/bin/env bash
# clang-tidy over the C++ sources changed in the work tree and in the last commit (or over the
# files given). Uses the release build's compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/release
[ -f "$db/compile_commands.json" ] || { echo "build first (make build)"; exit 1; }
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <( { git diff --name-only HEAD; git diff --name-only HEAD~1 HEAD 2>/dev/null; git ls-files --others --exclude-standard; } \
    | grep -E '\.cpp$' | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
fi
[ "${#files[@]}" -gt 0 ] || { echo "no changed C++ sources"; exit 0; }
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$db" --quiet 2>/dev/null | grep -E '(warning|error):' || echo "clang-tidy: no findings in ${#files[@]} files"
