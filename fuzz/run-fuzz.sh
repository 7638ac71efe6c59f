#!/usr/bin/env bash
# run-fuzz.sh <fuzz build folder> <seconds> [target...]
# Each fuzz target (all of them when none is named) searches for <seconds>
# from its seeds, its regression inputs and what earlier searches kept in
# <build>/fuzz/corpus/<target>/. A crash, leak, time-out (25 s for one input)
# or out-of-memory (2 GB) fails the run and leaves the input in
# <build>/fuzz/artifacts/; the target's whole output is <build>/fuzz/<target>.log.
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=$2
shift 2
source=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$source/../cmake/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

"$build/fuzz/make_fuzz_seeds" "$build/fuzz/seeds" || exit 1
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$build"/fuzz/fuzz_*; do
        [ -f "$program" ] && [ -x "$program" ] && targets+=("$(basename "$program")")
    done
fi

failed=()
for target in "${targets[@]}"; do
    corpus=$build/fuzz/corpus/$target
    mkdir -p "$corpus" "$build/fuzz/artifacts"
    inputs=("$corpus" "$build/fuzz/seeds/$target")
    [ -d "$source/regressions/$target" ] && inputs+=("$source/regressions/$target")
    # Frames reach 4100 bytes (RA2048) and the decoder takes several in one input.
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=8400 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/$target-" "${inputs[@]}" \
        >"$build/fuzz/$target.log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$build/fuzz/$target.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: //p' "$build/fuzz/$target.log")
    if [ $status -eq 0 ]; then
        echo "$target: ${runs:-?} executions, ${rate:-?} exec/s, clean"
    else
        echo "$target: FAILED (status $status), see $build/fuzz/$target.log"
        failed+=("$target")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}"; exit 1; }
