#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted by the root .clang-format.
# The whole tree is formatted, so checking every tracked file is the same as checking the change.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.hpp' | xargs -0 -P "$(nproc)" -n 32 clang-format --dry-run -Werror
echo "format: clean"
