#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each briefly: SECONDS_EACH (default 15).
# Any sanitizer report or crash stops the run, prints the report and fails (exit 1).
set -euo pipefail
cd "$(dirname "$0")/.."
out="build/fuzz"
mkdir -p "$out"
sanitizers=address,undefined,float-cast-overflow
# Line tables are all a symbolised report needs.
flags=(-std=c++20 -O1 -gline-tables-only -fno-sanitize-recover=all -I. -DGLM_FORCE_XYZW_ONLY -DGLM_ENABLE_EXPERIMENTAL)
store_sources=(engine/prefs/*.cpp engine/core/Log.cpp)

# Two builds (and below, two fuzzers) at a time: each is single-threaded, and CI has two cores.
pids=()
build() { clang++ "${flags[@]}" "$@" & pids+=($!); }
wait_all() { for p in "${pids[@]}"; do wait "$p"; done; pids=(); }
build -fsanitize=fuzzer,$sanitizers fuzz/fuzz_drawlines_progress.cpp \
  game/minigames/drawlines/ProgressFile.cpp -o "$out/fuzz_drawlines_progress"
build -fsanitize=fuzzer,$sanitizers fuzz/fuzz_capped_json.cpp engine/json/CappedJson.cpp \
  -o "$out/fuzz_capped_json"
wait_all
build -fsanitize=fuzzer,$sanitizers fuzz/fuzz_input_script.cpp engine/input/InputScript.cpp \
  engine/input/Input.cpp -o "$out/fuzz_input_script"
build -fsanitize=fuzzer,$sanitizers -I/usr/include/stb fuzz/fuzz_more_apps_descriptor.cpp \
  game/ads/MoreAppsTypes.cpp game/ads/MoreAppsFiles.cpp engine/json/CappedJson.cpp -o "$out/fuzz_more_apps_descriptor"
wait_all
build -fsanitize=fuzzer,$sanitizers fuzz/fuzz_prefs_file.cpp "${store_sources[@]}" -lsqlite3 -pthread \
  -o "$out/fuzz_prefs_file"
# The store fuzzer starts from real stores, written by the store itself.
build -fsanitize=$sanitizers fuzz/make_store_seeds.cpp "${store_sources[@]}" -lsqlite3 -pthread \
  -o "$out/make_store_seeds"
wait_all
"$out/make_store_seeds" "$out/seeds-prefs_file"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# target, its seeds, the longest input: a script line is short; a real store is a few pages.
fuzz() {
  local target=$1 seeds=$2 max_len=$3
  local corpus="$out/corpus-$target" log="$out/$target.log"
  mkdir -p "$corpus"
  echo "== fuzzing $target for ${SECONDS_EACH:-15} s (inputs up to $max_len bytes)"
  local status=0
  "$out/$target" -max_total_time="${SECONDS_EACH:-15}" -max_len="$max_len" -artifact_prefix="$out/$target-" \
    -print_final_stats=1 "$corpus" "$seeds" > "$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -qE 'runtime error:|ERROR: (Address|Leak|Undefined)Sanitizer|ERROR: libFuzzer' "$log"; then
    echo "!! $target failed (exit $status); the report:"
    sed -n '/runtime error:\|==ERROR:\|ERROR: libFuzzer\|^==[0-9]*== ERROR/,$p' "$log"
    exit 1
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || tail -3 "$log"
}

# A pair runs side by side; their reports come out one after the other.
pair() {
  local a=$1 b=$2
  (fuzz ${a}) > "$out/pair-a.txt" 2>&1 &
  local pa=$!
  local sb=0
  [ -z "$b" ] || { (fuzz ${b}) > "$out/pair-b.txt" 2>&1 || sb=$?; }
  local sa=0
  wait "$pa" || sa=$?
  cat "$out/pair-a.txt"; [ -z "$b" ] || cat "$out/pair-b.txt"
  [ "$sa" -eq 0 ] && [ "$sb" -eq 0 ]
}

pair "fuzz_input_script fuzz/seeds/input_script 4096" "fuzz_prefs_file $out/seeds-prefs_file 65536"
pair "fuzz_capped_json fuzz/seeds/json 4096" "fuzz_more_apps_descriptor fuzz/seeds/more_apps 8192"
pair "fuzz_drawlines_progress fuzz/seeds/drawlines 65536" ""
