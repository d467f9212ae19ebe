#!/usr/bin/env bash
# Makes src/app/startup-order.txt again: the program's own functions that a
# second start runs until its home has settled (software scene graph,
# offscreen, fresh HOME/XDG folders, terms agreed), one mangled name a line:
# those of the home's first frame, then those of its settling, then those
# that only a start at the program's own pace ran. The optimised link places
# them first in that order (queyan_startup_layout, cmake/queyan.cmake), so
# start-up touches few of the program's pages. Run it when start-up's code
# has changed much and commit the list; a stale list only costs memory. It
# relinks the program of the build folder as it goes.
#
#   tools/startup-order.sh [build folder]     (default build-bench, Release)
#
# Needs valgrind (callgrind counts every function the program runs; the
# start takes a minute or two under it), dbus-run-session and, for what
# callgrind's slow run misses, perf (without it the list is callgrind's).
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C

build=${1:-build-bench}
list=src/app/startup-order.txt
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUEYAN_BUILD_TESTS=OFF -DQUEYAN_BUILD_BENCH=ON
cmake --build "$build" --target queyan queyan_frame_probe bench_agree_terms
program=$(realpath "$build/src/queyan")
probe=$(realpath "$build/tools/probe/libqueyan_frame_probe.so")

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# Fresh HOME/XDG folders in $1 for the command that follows.
sandbox() {
    mkdir -p "$1"/{config,data,cache,run}
    chmod 700 "$1/run"
    sandboxed=(env HOME="$1" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data"
        XDG_CACHE_HOME="$1/cache" XDG_RUNTIME_DIR="$1/run"
        QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
        QUEYAN_API_BASE_URL=http://127.0.0.1:9 QUEYAN_UPDATE_BASE_URL=http://127.0.0.1:9
        QUEYAN_AGREEMENT_BASE_URL=http://127.0.0.1:9 QUEYAN_MORPHOLOGY_BASE_URL=http://127.0.0.1:9
        QUEYAN_REACHABILITY_HOST=localhost LD_PRELOAD="$probe" QUEYAN_BENCH_FRAME_LOG="$1/frames")
}

# A first start leaves what a second start finds (its store, its caches);
# the agreement then sends the second start to the home.
sandbox "$root/first"
"${sandboxed[@]}" QUEYAN_BENCH_EXIT_AFTER=/terms-agreement timeout 120 dbus-run-session -- "$program" \
    >/dev/null 2>&1 || true
"${sandboxed[@]}" "$build/tools/probe/bench_agree_terms" >/dev/null
cp -a "$root/first" "$root/settled"
cp -a "$root/first" "$root/agreed"
rm -f "$root"/*/frames

# The program's functions that a second start ran under callgrind, by the
# name its symbol table gives them (a recursion's copies carry a 'N suffix).
# Up to the home's first frame (the probe quits then), or with a number of
# seconds, until the home has stood that long (callgrind counts until the end).
callgrind() {
    local folder=$1 settle=${2:-}
    sandbox "$folder"
    if [ -z "$settle" ]; then
        "${sandboxed[@]}" QUEYAN_BENCH_EXIT_AFTER=/home timeout 1200 dbus-run-session -- \
            valgrind --tool=callgrind --callgrind-out-file="$folder/callgrind.out" --dump-instr=no \
            --collect-jumps=no --compress-strings=no --compress-pos=no --demangle=no \
            "$program" >"$folder/run.log" 2>&1 || true
    else
        "${sandboxed[@]}" timeout 1200 dbus-run-session -- \
            sh -c 'echo $$ >"$1"; shift; exec "$@"' sh "$folder/pid" \
            valgrind --tool=callgrind --callgrind-out-file="$folder/callgrind.out" --dump-instr=no \
            --collect-jumps=no --compress-strings=no --compress-pos=no --demangle=no \
            "$program" >"$folder/run.log" 2>&1 &
        local session=$!
        for _ in $(seq 1200); do
            grep -q '^/home ' "$folder/frames" 2>/dev/null && break
            kill -0 "$session" 2>/dev/null || break
            sleep 1
        done
        sleep "$settle"
        kill -TERM "$(cat "$folder/pid")" 2>/dev/null || true
        wait "$session" || true
    fi
    if ! grep -q '^/home ' "$folder/frames" 2>/dev/null; then
        echo "the program did not reach the home under valgrind:" >&2
        tail -20 "$folder/run.log" >&2
        exit 1
    fi
    awk -v program="$program" '
        /^ob=/ { ours = (substr($0, 4) == program) }
        ours && /^fn=/ { name = substr($0, 4); sub(/'"'"'[0-9]+$/, "", name); print name }
    ' "$folder/callgrind.out" | sort -u >"$folder/ran"
}
callgrind "$root/first"
callgrind "$root/settled" "${QUEYAN_ORDER_SETTLE_SECONDS:-20}"

# What the home's first frame needs first, then what it runs while it
# settles (the work that waited for start-up), each in
# address order: functions that lay together still do, only closer.
nm --defined-only "$program" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' | sort -k2,2 >"$root/functions"
join -1 1 -2 2 "$root/first/ran" "$root/functions" | sort -k2,2 -k1,1 | awk '{ print $1 }' >"$root/order"
comm -13 "$root/first/ran" "$root/settled/ran" | join -1 1 -2 2 - "$root/functions" | sort -k2,2 -k1,1 |
    awk '{ print $1 }' >>"$root/order"
traced=$(wc -l <"$root/order")

# Slowed down some thirty times, the program takes other turns here and
# there (a time limit runs out first), so each round links the list made so
# far and starts the program at its own pace for as long, with perf noting
# the first touch of each page that the kernel maps: a function of the
# program's own that touches one and is not yet in the list joins it.
rounds=${QUEYAN_ORDER_ROUNDS:-5}
command -v perf >/dev/null || rounds=0
for round in $(seq "$rounds"); do
    cp "$root/order" "$list"
    cmake --build "$build" --target queyan >/dev/null
    rm -rf "$root/native"
    cp -a "$root/agreed" "$root/native"
    sandbox "$root/native"
    "${sandboxed[@]}" dbus-run-session -- timeout "${QUEYAN_ORDER_NATIVE_SECONDS:-15}" \
        perf record -q -e page-faults -c 1 -o "$root/native/faults" "$program" >/dev/null 2>&1 || true
    perf script -i "$root/native/faults" -F ip,sym,dso --no-demangle 2>/dev/null |
        awk -v program="($program)" '$NF == program { print $2 }' | sort -u >"$root/native/touched"
    sort -u "$root/order" | comm -13 - "$root/native/touched" | join -1 1 -2 2 -o 1.1,2.1 - "$root/functions" |
        sort -k2,2 | awk '!seen[$1]++ { print $1 }' >"$root/native/new"
    [ -s "$root/native/new" ] || break
    cat "$root/native/new" >>"$root/order"
done
cp "$root/order" "$list"
echo "$list: $(wc -l <"$root/order") functions ($(wc -l <"$root/first/ran") ran until the home's first frame," \
    "$(comm -13 "$root/first/ran" "$root/settled/ran" | wc -l) more until it settled, $(($(wc -l <"$root/order") - traced))" \
    "more at the program's own pace)"
