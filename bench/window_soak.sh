#!/usr/bin/env bash
# Soak run of the desktop window's folder monitor: builds window_soak in an optimised tree and lets 500 PDF
# files arrive in bursts over three minutes in the watched folder of a main window on the offscreen platform;
# each must be converted exactly once, with no notice and no message box, and the resident memory stay flat.
#
#     bench/window_soak.sh [FILES] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${PAGEWREN_SOAK_BUILD:-build-soak}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAGEWREN_TESTS=OFF -DPAGEWREN_BENCH=ON >/dev/null
cmake --build "$build" --target window_soak -j "${JOBS:-2}"
QT_QPA_PLATFORM=offscreen exec "$build/bin/window_soak" examples/004-pdflatex-4-pages_pdflatex-4-pages.pdf \
  "${1:-500}" "${2:-180}"
