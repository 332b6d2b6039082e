#!/usr/bin/env bash
# Installs what the program needs, builds it (without the tests, whose packages it
# does not install) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/scripts/setup.sh"
install_packages "${build_packages[@]}"
build_project "$root" -DBUILD_TESTING=OFF
exec "$root/build/form-picture"
