#!/usr/bin/env bash
# Installs what the program and its tests need, builds them and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/scripts/setup.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"
build_project "$root" -DBUILD_TESTING=ON
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
