#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each briefly: SECONDS_EACH (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
out="build/fuzz"
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. -DGLM_FORCE_XYZW_ONLY -DGLM_ENABLE_EXPERIMENTAL)
clang++ "${flags[@]}" fuzz/fuzz_input_script.cpp engine/input/InputScript.cpp engine/input/Input.cpp -o "$out/fuzz_input_script"
clang++ "${flags[@]}" fuzz/fuzz_prefs_file.cpp engine/prefs/*.cpp engine/core/Log.cpp -lsqlite3 -pthread -o "$out/fuzz_prefs_file"
for target in fuzz_input_script fuzz_prefs_file; do
  corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  echo "== fuzzing $target for ${SECONDS_EACH:-15} s"
  ASAN_OPTIONS=detect_leaks=1 "$out/$target" -max_total_time="${SECONDS_EACH:-15}" -max_len=4096 "$corpus" fuzz/seeds 2>&1 | tail -25
done
