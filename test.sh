#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs all tests headless,
# then runs them again in a clang build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)"
../tools/sanitize.sh
