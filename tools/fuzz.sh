#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) and runs each for SECONDS (default 60),
# all at once, one core each. New inputs gather in build/fuzz/corpus/NAME; a crash is written to
# build/fuzz/artifacts/NAME/ and fails the run. Copy a crash into tests/fuzz/NAME once it is fixed,
# so that every build replays it. tests/fuzz/NAME.dict, when there is one, lends the format's words.
# FUZZ_FIRST_CORE=K pins the targets to cores K, K+1, ...
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-4}"
targets=(Content DriverLine Date PrefsValue)
pids=()
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/artifacts/$name"
  pin=()
  [ -n "${FUZZ_FIRST_CORE:-}" ] && pin=(taskset -c $((FUZZ_FIRST_CORE + i)))
  dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  "${pin[@]}" "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 "${dict[@]}" -artifact_prefix="build/fuzz/artifacts/$name/" \
    "build/fuzz/corpus/$name" "tests/fuzz/$name" > "build/fuzz/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: clean ($(grep -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/${targets[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "${targets[$i]}: FAILED, see build/fuzz/${targets[$i]}.log"
    status=1
  fi
done
exit $status
