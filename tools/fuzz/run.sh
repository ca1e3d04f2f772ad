#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on its corpus.
#   tools/fuzz/run.sh [seconds per target (20)] [build directory (build-fuzz)] [targets...]
# New inputs land in <build>/corpus-<target>; the repository's corpus is only
# read. A finding is written to <build>/<target>-crash-* and fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
build=${2:-build-fuzz}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(field_reader field_typing settings touchstone)
cxx=${DRESK_FUZZ_CXX:-$(command -v clang++-14 || command -v clang++)}

cmake -S tools/fuzz -B "$build" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build" -j"${DRESK_JOBS:-$(nproc)}" >/dev/null

status=0
for target in "${targets[@]}"; do
  work="$build/corpus-$target"
  log="$build/$target.log"
  mkdir -p "$work"
  start=$(date +%s)
  if "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/$target-" "$work" "tools/fuzz/corpus/$target" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  runs=$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}')
  echo "fuzz $target: $result, ${runs:-?} executions in $(( $(date +%s) - start )) s," \
       "corpus $(ls "$work" | wc -l) new + $(ls "tools/fuzz/corpus/$target" | wc -l) kept"
  if [ "$result" != ok ]; then
    grep -a -B2 -A30 -E 'ERROR|field reader:|field typing:|settings file:|touchstone:' "$log" | head -60
  fi
done
exit $status
