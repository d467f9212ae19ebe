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

source tools/test-env.sh
# Two tests per core: many wait on sockets, processes and sound for a good
# part of their run, and every wait is on the clock or on its condition, so a
# test that takes longer on a busy core still passes.
ctest --test-dir "$build" --output-on-failure --parallel "$(( $(nproc) * 2 ))" "$@"
