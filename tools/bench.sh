#!/usr/bin/env bash
# Builds Release into build-bench and runs the benchmarks: the store and logger
# costs (Google Benchmark), the progressive page's word moves and the
# flashcard page's frames offscreen (bench_progressive_page,
# bench_flashcard_page), then start-up against a bare Qt Quick window, with
# the software scene graph offscreen and OpenGL (llvmpipe) under Xvfb, all on
# one private session bus, then every page opened and closed (bench_pages).
# Arguments go to bench_startup, e.g. --reps 9.
# Needs what tools/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${QUEYAN_BENCH_BUILD_DIR:-build-bench}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/queyan-ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUEYAN_BUILD_TESTS=OFF -DQUEYAN_BUILD_BENCH=ON
targets=(bench_startup bench_pages bench_progressive_page bench_flashcard_page)
[ -d "$build/bench/CMakeFiles/bench_core.dir" ] && targets+=(bench_core bench_learning bench_flashcard bench_dictionary bench_progressive bench_posters bench_statistics bench_speech bench_text_check bench_stress bench_invite bench_handwriting bench_grammar bench_quest bench_custom_wordbooks bench_walkman bench_walkman_page)
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

if [ -x "$build/bench/bench_core" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_core"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_learning"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_flashcard"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_dictionary"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_progressive"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_posters"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_statistics"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_speech"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_text_check"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_stress"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_invite"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_walkman"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_walkman_page"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_handwriting"
  "$build/bench/bench_grammar"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_quest"
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_custom_wordbooks"
fi

# The progressive page from a rating or a four-choice answer to the next word's frame.
QT_QPA_PLATFORM=offscreen "$build/bench/bench_progressive_page"
# The flashcard page's frames through a drag, a fling and a turn.
QT_QPA_PLATFORM=offscreen "$build/bench/bench_flashcard_page"

dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/bench_startup" "$@"
# Every built page opened and closed, three rounds, against the development server.
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/bench_pages"
