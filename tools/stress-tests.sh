#!/usr/bin/env bash
# Runs the whole test suite N times, J tests at a time, on the build that
# tools/test.sh made, and prints each test that failed at least once and in
# how many runs. Run it before landing, best beside other work: a test that
# passes only on a quiet machine shows up here.
#   tools/stress-tests.sh [N [J [ctest arguments...]]]   (N: 3, J: two per core)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
jobs=${2:-$(( $(nproc) * 2 ))}
shift $(( $# < 2 ? $# : 2 ))
if ! [[ $runs =~ ^[1-9][0-9]*$ && $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/stress-tests.sh [runs [tests at a time [ctest arguments...]]]" >&2
    exit 2
fi
build=${QUEYAN_TEST_BUILD_DIR:-build-test}
if [[ ! -f $build/CTestTestfile.cmake ]]; then
    echo "no test build in $build: run tools/test.sh first" >&2
    exit 2
fi
source tools/test-env.sh

logs=$(mktemp -d "${TMPDIR:-/tmp}/queyan-stress.XXXXXX")
declare -A failures=()
for (( run = 1; run <= runs; ++run )); do
    log=$logs/run-$run.log
    start=$(date +%s)
    status=0
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@" >"$log" 2>&1 || status=$?
    # CTest ends its output with the failed tests, one a line: "  12 - name (Failed)".
    mapfile -t failed < <(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]\+ - \([^ ]\+\) (.*$/\1/p' "$log")
    if (( status != 0 && ${#failed[@]} == 0 )); then
        failed=("(ctest itself, exit status $status)")
    fi
    for name in "${failed[@]}"; do
        failures[$name]=$(( ${failures[$name]:-0} + 1 ))
    done
    echo "run $run of $runs at $jobs at a time: $(( $(date +%s) - start )) s, ${#failed[@]} failed"
done

if (( ${#failures[@]} == 0 )); then
    echo "no test failed in $runs runs"
    rm -rf "$logs"
    exit 0
fi
echo "failed at least once:"
for name in "${!failures[@]}"; do
    printf '  %s: %d of %d runs\n' "$name" "${failures[$name]}" "$runs"
done | sort
echo "output of each run: $logs"
exit 1
