#!/usr/bin/env bash
# Builds MIROV a second time, with clang, AddressSanitizer and UndefinedBehaviorSanitizer, in
# ./build-asan and runs every test there: any sanitizer report (leaks included) fails its test.
# Called by test.sh after the normal build's tests; setup.sh installs clang and its runtimes.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== Sanitizer build (clang, ASan + UBSan) in build-asan"
cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DMIROV_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only"
cmake --build build-asan

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
cd build-asan
ctest --output-on-failure -j "$(nproc)"
