#!/usr/bin/env bash
# Builds and runs every test: the whole project built with warnings as
# errors (the dev preset), the test suite of the release build (unit,
# window, command line, hostile input, output faults, benchmark smoke), the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, and
# a short run of each libFuzzer harness (built with clang). The release build
# is also made into the Debian package, which is checked, installed, run and
# removed again.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev
cmake --build --preset dev

cmake -S . -B build -G Ninja -DFC2GPX_BUILD_BENCHMARKS=ON
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2
scripts/check-package.sh build

cmake --preset asan
cmake --build --preset asan
ctest --preset asan

cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
