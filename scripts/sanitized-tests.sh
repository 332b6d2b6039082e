#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there but the end-to-end ones (those drive the ordinary
# build on an X server). Any finding, a leak included, fails its test.
# Usage: scripts/sanitized-tests.sh [CTEST-ARGUMENTS...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"

build="$root/build-asan"
# Warnings stay warnings here: gcc's own manual advises against -Werror with sanitizers,
# whose checks make its flow analysis warn falsely (-Warray-bounds in Qt's headers).
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
      -DFORM_SANITIZE=ON -DFORM_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan-suppressions.txt":print_suppressions=0
cd "$build"
ctest --output-on-failure -j "$(nproc)" --label-exclude e2e "$@"
