#!/usr/bin/env bash
# Installs what is missing, builds the tests and the program with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests offscreen,
# then the journeys (tests/journeys/) on that same program: a second,
# optimised build would double the time a two-core machine takes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

build=${QUEYAN_TEST_BUILD_DIR:-build-test}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/queyan-ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# The benchmarks are built and run in Release by tools/bench.sh; no test runs them here.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUEYAN_SANITIZE=ON -DQUEYAN_BUILD_TESTS=ON -DQUEYAN_BUILD_BENCH=OFF \
  -DQUEYAN_BUILD_JOURNEYS=ON
cmake --build "$build" --parallel "$(nproc)"

source tools/test-env.sh
# Two tests per core: many wait on sockets, processes and sound for a good
# part of their run, and every wait is on the clock or on its condition, so a
# test that takes longer on a busy core still passes.
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(( $(nproc) * 2 ))" -LE journey "$@" || status=$?

# The journeys: the built program driven by keys against the development
# server, after the tests so that none shares the cores with them. With
# arguments they run when one names a journey (bash tools/test.sh -R
# journey.flashcardWord). Each is one program with its server, mostly
# waiting on its pages: two per core, as above.
if (( $# == 0 )) || [[ "$*" == *journey* ]]; then
  ctest --test-dir "$build" -L journey --output-on-failure --parallel "$(( $(nproc) * 2 ))" "$@" || status=$?
fi
exit "$status"
