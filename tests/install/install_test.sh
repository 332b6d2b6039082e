#!/usr/bin/env bash
# Installs the build into a fresh prefix: the program, its desktop entry, its icon at
# every size and as SVG, and its metainfo, which pass the desktop's own checks.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"

installed() {
  [ -f "$prefix/$1" ] || { echo "not installed: $1"; exit 1; }
}

installed bin/form-picture
installed share/applications/form-picture.desktop
for size in 16 24 32 48 64 128 256; do
  icon="share/icons/hicolor/${size}x${size}/apps/form-picture.png"
  installed "$icon"
  drawn="$(identify -format '%wx%h' "$prefix/$icon")"
  [ "$drawn" = "${size}x${size}" ] || { echo "$icon is $drawn"; exit 1; }
done
installed share/icons/hicolor/scalable/apps/form-picture.svg
installed share/metainfo/com.example.FormPicture.metainfo.xml

appstreamcli validate --no-net "$share/metainfo/com.example.FormPicture.metainfo.xml"
desktop-file-validate "$share/applications/form-picture.desktop"
echo "installed and valid"
