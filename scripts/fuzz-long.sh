#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset) and runs each of them for SECONDS (default 300), all at
# once, each from the committed seed corpus plus the working corpus of earlier runs. Reports the
# executions per target and every finding; exits non-zero when a target found something.
#
#   scripts/fuzz-long.sh            five minutes per target
#   scripts/fuzz-long.sh 20         the bounded run of ./test
#
# Working corpora: build/fuzz/corpus/<target>; findings (inputs that crash or break an invariant,
# to be replayed with build/fuzz/fuzz/fuzz_<target> <file>): build/fuzz/findings/<target>-*;
# logs: build/fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
targets=(number_text converters emf_text standard window big_integer)
build=${FENDU_FUZZ_BUILD:-build/fuzz}  # another directory: FENDU_FUZZ_BUILD=build/mine

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" >"$build/build.log" 2>&1 || { tail -n 40 "$build/build.log"; exit 1; }

mkdir -p "$build/logs" "$build/findings"
declare -A pid
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
        "$build/corpus/$target" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 &
    pid[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
    status=0
    wait "${pid[$target]}" || status=$?
    log="$build/logs/$target.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    corpus=$(find "$build/corpus/$target" -type f | wc -l)
    if ((status == 0)); then
        echo "fuzz $target: ${runs:-?} executions in ${seconds}s, corpus $corpus inputs, no finding"
    else
        failed=1
        echo "fuzz $target: FINDING after ${runs:-?} executions (exit $status):"
        grep -E -m 1 -A 1 'invariant broken|ERROR: AddressSanitizer|runtime error|ERROR: libFuzzer' \
            "$log" | sed 's/^/    /' || true
        sed -n 's/.*Test unit written to /    input: /p' "$log"
    fi
done
exit "$failed"
