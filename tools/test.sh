#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

build=${QUEYAN_TEST_BUILD_DIR:-build-test}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/queyan-ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# The benchmarks are built and run in Release by tools/bench.sh; no test runs them here.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUEYAN_SANITIZE=ON -DQUEYAN_BUILD_TESTS=ON -DQUEYAN_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QTWEBENGINE_DISABLE_SANDBOX=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
# Half again as many tests as cores: many wait on sockets, timers and sound
# for a good part of their run, and two cores ran the suite a fifth faster so.
ctest --test-dir "$build" --output-on-failure --parallel "$(( $(nproc) * 3 / 2 ))" "$@"
