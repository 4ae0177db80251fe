#!/usr/bin/env bash
# Builds the Debian package from a release build, checks it with lintian,
# desktop-file-validate and appstreamcli, installs it with apt-get, runs the
# installed programs (their version, one conversion, the manual page and the
# completion) and removes it again.
#
#   scripts/check-package.sh [BUILD_FOLDER]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(realpath "${1:-build}")

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

rm -f "$build"/fc2gpx_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || { echo "cpack could not make the package" >&2; exit 1; }
deb=$(ls "$build"/fc2gpx_*.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
echo "Package: $deb"

# The files as the package holds them.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
unexpected=$(cd "$work/root" && find . -type f | grep -vE '^\./usr/(bin/fc2gpx(-cli)?|share/(applications|icons|metainfo|mime/packages|bash-completion/completions|man/(de/|fr/)?man1|doc/fc2gpx)/.*|share/fc2gpx/receiver-models\.conf)$' || true)
if [ -n "$unexpected" ]; then
  echo "The package holds files it should not:" "$unexpected" >&2
  exit 1
fi
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; exit 1; }
grep -v 'running with root privileges' "$work/lintian" || true
desktop-file-validate "$work/root/usr/share/applications/org.fctwogpx.fc2gpx.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.fctwogpx.fc2gpx.metainfo.xml"

# Installed with apt-get, one run at a time on this machine.
if dpkg-query -W -f='${Status}' fc2gpx 2>/dev/null | grep -q "install ok installed"; then
  echo "fc2gpx is already installed here; installing the package would replace it: install check skipped"
  exit 0
fi
exec 9>/tmp/fc2gpx-package-check.lock
flock 9
remove() { DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq fc2gpx >/dev/null 2>&1; }
trap 'remove; rm -rf "$work"' EXIT
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
  --no-install-recommends "$deb" >"$work/apt" 2>&1 || { cat "$work/apt"; exit 1; }

fail() { echo "Installed package: $*" >&2; exit 1; }
[ "$(/usr/bin/fc2gpx-cli --version | head -1)" = "fc2gpx-cli $version (GDAL $(gdal-config --version))" ] ||
  fail "fc2gpx-cli --version says '$(/usr/bin/fc2gpx-cli --version)', not version $version"
/usr/bin/fc2gpx --version | grep -q "^fc2gpx $version " || fail "fc2gpx --version says '$(/usr/bin/fc2gpx --version)'"
for program in fc2gpx fc2gpx-cli; do
  /usr/bin/$program --version | grep -q "MIT License" || fail "$program --version does not name its licence"
done
grep -q "^License: Expat" /usr/share/doc/fc2gpx/copyright || fail "the copyright file does not give the MIT licence"
"$build/bin/fc2gpx-make-sample" "$work/data" >/dev/null
/usr/bin/fc2gpx-cli -o "$work/out.gpx" "$work/data/roads.shp#NAME" "$work/data/city.gpkg/poi" 2>"$work/err" ||
  fail "the conversion failed: $(cat "$work/err")"
xmllint --noout --schema "$src/tests/gpx10.xsd" "$work/out.gpx" 2>/dev/null || fail "the GPX file is not valid"
grep -q "<name>Via Roma</name>" "$work/out.gpx" || fail "the GPX file lacks the road's name"
"$build/bin/fc2gpx-cli" -o "$work/built.gpx" "$work/data/roads.shp#NAME" "$work/data/city.gpkg/poi" 2>/dev/null
cmp -s "$work/out.gpx" "$work/built.gpx" || fail "the GPX file differs from that of the build"
# The installed program finds the installed receiver model table.
/usr/bin/fc2gpx-cli --list-receiver-models 2>"$work/err" | grep -q "^eTrex 10$" ||
  fail "fc2gpx-cli --list-receiver-models does not list the installed table: $(cat "$work/err")"
if grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "dpkg leaves manual pages out on this machine: man check skipped"
else
  [ "$(man -w fc2gpx-cli)" = /usr/share/man/man1/fc2gpx-cli.1.gz ] || fail "man does not find fc2gpx-cli(1)"
  [ "$(man -w fc2gpx)" = /usr/share/man/man1/fc2gpx.1.gz ] || fail "man does not find fc2gpx(1)"
  for language in de fr; do
    for page in fc2gpx-cli fc2gpx; do
      [ "$(man -L $language -w $page)" = /usr/share/man/$language/man1/$page.1.gz ] ||
        fail "man does not find the $language page of $page(1)"
    done
  done
fi
bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader fc2gpx-cli
         complete -p fc2gpx-cli' | grep -q "_fc2gpx" || fail "bash does not load the completion of fc2gpx-cli"
echo "Installed, version $version ran, one conversion written and valid"

remove
trap 'rm -rf "$work"' EXIT
[ ! -e /usr/bin/fc2gpx-cli ] || fail "still there after removal"
echo "Removed"
