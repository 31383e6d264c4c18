#!/usr/bin/env bash
# Compiles every header on its own, so a header brings everything it needs and no source has
# to include something first for it. Usage: scripts/check-headers.sh [HEADER...]
set -euo pipefail
cd "$(dirname "$0")/.."

# The project's include paths and defines (see CMakeLists.txt).
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wno-restrict -Werror
  -I. -Itests -isystem /usr/include/recastnavigation -isystem /usr/include/stb
  -DGLM_FORCE_XYZW_ONLY -DGLM_ENABLE_EXPERIMENTAL)
read -r -a pkg <<< "$(pkg-config --cflags sdl2 SDL2_ttf epoxy libcurl cpp-httplib)"
flags+=("${pkg[@]}")

if [ $# -gt 0 ]; then
  headers=("$@")
else
  mapfile -t headers < <(git ls-files '*.hpp' | grep -E '^(engine|game|platform|app|tools|bench|tests)/')
fi

# The standard library and glm come precompiled: they are not what this check is about, and
# parsing them again for every header made it the slowest step of CI.
pch_dir=build/header-check
mkdir -p "$pch_dir"
printf '#include <%s>\n' algorithm array chrono coroutine cstdint functional map memory optional string \
  string_view unordered_map variant vector glm/glm.hpp glm/gtc/quaternion.hpp glm/gtx/quaternion.hpp > "$pch_dir/std.hpp"
pch_flags=()
for f in "${flags[@]}"; do [ "$f" = -fsyntax-only ] || pch_flags+=("$f"); done
"${CXX:-g++}" "${pch_flags[@]}" -x c++-header "$pch_dir/std.hpp" -o "$pch_dir/std.hpp.gch"
flags+=(-include "$pch_dir/std.hpp" -Winvalid-pch)

# The header alone, then a copy of each component it declares (a component's clone() is
# generated where the header is included, so it must compile there).
check_one() {
  local header="$1" ns=""
  shift
  # The namespace of the header's first component, nested ones included (`namespace game::game2048 {`).
  ns=$(awk '/^namespace [A-Za-z_0-9:]+ \{/ { ns = $2 } /^class [A-Za-z_0-9]+ (final )?: public (eng::)?Clonable</ { print ns; exit }' "$header")
  local source
  source=$(printf '#include "%s"\n' "$header"
    if [ -n "$ns" ]; then
      sed -nE 's/^class ([A-Za-z_0-9]+) (final )?: public (eng::)?Clonable<\1\b.*/\1/p' "$header" |
        while read -r cls; do
          printf '[[maybe_unused]] inline auto copy%s = [](const %s::%s& c) { return c.clone(); };\n' "$cls" "$ns" "$cls"
        done
    fi)
  if ! out=$(printf '%s\n' "$source" | "${CXX:-g++}" "$@" -x c++ - 2>&1); then
    printf '== %s does not compile on its own:\n%s\n' "$header" "$out"
    return 1
  fi
}
export -f check_one

if printf '%s\n' "${headers[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'check_one "$@"' _ {} "${flags[@]}"; then
  echo "headers: ${#headers[@]} compile on their own"
else
  exit 1
fi
