#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

build=${QUEYAN_BUILD_DIR:-build-release}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/queyan-ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUEYAN_BUILD_TESTS=OFF -DQUEYAN_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target queyan
exec "$build/src/queyan" "$@"
