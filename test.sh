#!/usr/bin/env bash
# Installs what the program and its tests need, builds them and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/scripts/setup.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"
# CI sets FORM_WARNINGS_AS_ERRORS=ON; a newer compiler than CI's may warn, so not by default.
build_project "$root" -DBUILD_TESTING=ON -DFORM_WARNINGS_AS_ERRORS="${FORM_WARNINGS_AS_ERRORS:-OFF}"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
