#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing fc2gpx need,
# only those that are missing. Runs apt-get as root (through sudo if needed).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgdal-dev libproj-dev libcli11-dev libmimalloc-dev qt6-base-dev fonts-dejavu-core
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-utils libxml2-dev libexpat1-dev
  gdal-bin time locales strace python3
  clang libclang-rt-14-dev
  scdoc dpkg-dev file lintian desktop-file-utils appstream bash-completion man-db
  postgresql-15 postgresql-15-postgis-3
  xvfb openbox xdotool x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
