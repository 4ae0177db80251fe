#!/usr/bin/env bash
# Bash completion of fc2gpx and fc2gpx-cli, driven as bash drives it: the
# options come from the programs' --help, the feature classes inside a
# GeoPackage, a File Geodatabase or an archive and the fields after '#' from
# fc2gpx-cli --list.
#
#   completion.sh COMPLETION_SCRIPT BIN_FOLDER SAMPLE_GENERATOR

script=$1 bin=$(realpath "$2") gen=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$work/data" >/dev/null || exit 1
d=$work/data
"$bin/fc2gpx-cli" -o "$d/out.gpx" "$d/roads.shp" 2>/dev/null || exit 1
# A zipped download of two shapefiles.
ogr2ogr -f "ESRI Shapefile" "$d/download.shp.zip" "$d/roads.shp" &&
  ogr2ogr -update -f "ESRI Shapefile" -nln trails "$d/download.shp.zip" "$d/trails.geojson" || exit 1

source /usr/share/bash-completion/bash_completion || exit 1
source "$script" || exit 1
compopt() { :; } # only bash's own completion run may call it

failures=0
# check EXPECTED WORD...: completes the last word of the command line.
check() {
  local expected=$1 got
  shift
  COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
  COMP_LINE="$*" COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _fc2gpx
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
  if [ "$got" = "$expected" ]; then
    printf 'ok   %s\n' "$*"
  else
    printf 'FAIL %s\n     expected: %s\n     got:      %s\n' "$*" "$expected" "$got"
    failures=$((failures + 1))
    return 1
  fi
}

cli=$bin/fc2gpx-cli gui=$bin/fc2gpx
options=$("$cli" --help | grep -oE '^ +-[^ ]+' | tr ',' '\n' | grep -oE -- '-[-a-z0-9]+' | sort | paste -sd' ')
check "$options" "$cli" -
check "--limits --list --list-devices --list-receiver-models" "$cli" --li
check "--name-field" "$cli" --name
check "--help --map --version" "$gui" --
check "$d/city.gpkg/parks $d/city.gpkg/poi" "$cli" "$d/city.gpkg/"
check "$d/city.gpkg/parks" "$cli" "$d/city.gpkg/pa"
check "$d/transport.gdb/Transport/rail $d/transport.gdb/Transport/stations" "$cli" "$d/transport.gdb/"
check "$d/transport.gdb/Transport/stations" "$cli" -o "$work/out.gpx" "$d/transport.gdb/Transport/s"
check "$d/city.gpkg/parks $d/city.gpkg/poi" "$cli" --list "$d/city.gpkg/"
check "$d/city.gpkg/parks $d/city.gpkg/poi" "$gui" "$d/city.gpkg/"
check "$d/city.gpkg" "$cli" "$d/ci"
check "$d/download.shp.zip/roads.shp $d/download.shp.zip/trails.shp" "$cli" "$d/download.shp.zip/"
check "$d/download.shp.zip/trails.shp#ID $d/download.shp.zip/trails.shp#NAME" "$cli" "$d/download.shp.zip/trails.shp#"
check "$d/roads.dbf $d/roads.prj $d/roads.shp $d/roads.shx" "$cli" -o "$d/ro"
check "" "$cli" -n ""
check "$d/roads.shp#ID $d/roads.shp#NAME" "$cli" "$d/roads.shp#"
check "$d/transport.gdb/Transport/rail#NAME" "$cli" "$d/transport.gdb/Transport/rail#N"
check "" "$cli" "$d/city.gpkg/none#"
check "" "$cli" "$d/city.gpkg/none"
# A symbol is any text; after --device with no receiver mounted, an input.
check "" "$cli" --symbol ""
check "$d/city.gpkg/parks $d/city.gpkg/poi" "$cli" --device "$d/city.gpkg/"
# Options with several values, whatever --help shows; database paths as
# --list shows them.
mkdir "$work/fake"
cat >"$work/fake/fc2gpx-cli" <<END
#!/bin/sh
if [ "\$1 \$2" = "--list PG:service=gis" ]; then
  echo 'PG:service=gis/public.roads  polyline  WGS 84  about 12 features (estimate)  fields: name (String)'
  echo 'PG:service=gis/Water Works.Rivers and Lakes  polyline  WGS 84  3 features  fields: name (String)'
  exit 0
fi
[ "\$1" = --help ] || exec "$cli" "\$@"
echo 'Options:'
echo '  -h,--help                   Print this help message and exit'
echo '  --config KEY VALUE          Sets a GDAL configuration option (repeatable)'
echo '  --limit N                   At most N'
END
chmod +x "$work/fake/fc2gpx-cli"
fake=$work/fake/fc2gpx-cli
check "--config --help --limit -h" "$fake" -
check "" "$fake" --config ""
check "" "$fake" --config KEY ""
check "" "$fake" --limit ""
check "$d/city.gpkg/parks $d/city.gpkg/poi" "$fake" --config KEY VALUE "$d/city.gpkg/"
check "$d/city.gpkg/parks $d/city.gpkg/poi" "$fake" --limit 3 "$d/city.gpkg/"
check "PG:service=gis/public.roads" "$fake" PG:service=gis/pu
check "PG:service=gis/Water Works.Rivers and Lakes" "$fake" --list PG:service=gis/W
(cd "$d" && check "city.gpkg/parks city.gpkg/poi" "$cli" city.gpkg/) || failures=$((failures + 1))

[ $failures -eq 0 ]
