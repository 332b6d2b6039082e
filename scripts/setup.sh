# Shared by run.sh and test.sh: installs the Debian packages that are missing,
# then configures and builds into build/. Sourced, not run.

build_packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libxcb1-dev
  libpng-dev libjpeg62-turbo-dev libgif-dev libfontconfig-dev
  fonts-wqy-microhei fonts-wqy-zenhei
)
test_packages=(
  googletest libgtest-dev
  libx11-dev xvfb xdotool imagemagick netpbm icoutils
  appstream desktop-file-utils  # the checks of the installed metainfo and desktop entry
  fonts-dejavu-core python3-fonttools  # the test fonts, made from DejaVu faces
  clang libclang-rt-14-dev  # the fuzz targets: clang with libFuzzer and the sanitizers
  clang-format  # scripts/check-format.sh
)

missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_project ROOT [CMAKE-ARGUMENTS...]
build_project() {
  local root="$1"
  shift
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$root/build" -j "$(nproc)"
}
