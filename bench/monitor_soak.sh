#!/usr/bin/env bash
# Soak run of the folder monitor: builds monitor_soak in an optimised tree and lets 500 PDF files arrive in
# bursts over three minutes in a watched folder; each must be reported and converted exactly once, and the
# resident memory stay flat.
#
#     bench/monitor_soak.sh [FILES] [SECONDS] [remove]     ("remove": each file is deleted once converted)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${PAGEWREN_SOAK_BUILD:-build-soak}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAGEWREN_TESTS=OFF -DPAGEWREN_BENCH=ON >/dev/null
cmake --build "$build" --target monitor_soak -j "${JOBS:-2}"
exec "$build/bin/monitor_soak" examples/004-pdflatex-4-pages_pdflatex-4-pages.pdf "${1:-500}" "${2:-180}" ${3:+"$3"}
