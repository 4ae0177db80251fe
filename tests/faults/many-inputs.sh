#!/usr/bin/env bash
# Thousands of inputs under the usual limit of 1024 open files: 5,000
# shapefiles (4,000 of points, 1,000 of lines), made with GDAL for the run,
# convert into one valid file, in their order; the folder lists; and a
# missing field of the last input still fails before the output is touched.
# A File Geodatabase of 1,000 layers, whose driver keeps the files of every
# layer read open, lists and converts whole.
#
#   many-inputs.sh FC2GPX_CLI GPX_SCHEMA
set -u
cli=$1 schema=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
check() { # case detail condition...: ok when the condition holds
  local case_=$1 detail_=$2
  shift 2
  if "$@"; then
    printf 'ok   %-40s %s\n' "$case_" "$detail_"
  else
    printf 'FAIL %-40s %s\n' "$case_" "$detail_"
    failures=$((failures + 1))
  fi
}

# One GeoPackage of 5,000 features, and a virtual dataset that makes each
# of them a layer of its own, written by ogr2ogr as a folder of shapefiles.
count=5000
{
  echo "id,name,wkt"
  for ((i = 1; i <= count; i++)); do
    if ((i % 5)); then
      echo "$i,point $i,\"POINT ($((i % 360 - 180)).5 $((i % 170 - 85)).25)\""
    else
      echo "$i,line $i,\"LINESTRING (7 46,7.$i 46.5,8 47)\""
    fi
  done
} >src.csv
ogr2ogr -f GPKG src.gpkg src.csv -nln src -a_srs EPSG:4326 -oo GEOM_POSSIBLE_NAMES=wkt -oo KEEP_GEOM_COLUMNS=NO ||
  exit 1
awk -v n=$count 'BEGIN {
  print "<OGRVRTDataSource>"
  for (i = 1; i <= n; i++)
    printf "<OGRVRTLayer name=\"s%04d\"><SrcDataSource shared=\"1\">src.gpkg</SrcDataSource>" \
           "<SrcSQL>SELECT * FROM src WHERE fid = %d</SrcSQL><GeometryType>%s</GeometryType></OGRVRTLayer>\n",
           i, i, i % 5 ? "wkbPoint" : "wkbLineString"
  print "</OGRVRTDataSource>"
}' >many.vrt
ogr2ogr -f "ESRI Shapefile" shp many.vrt || exit 1
head -1001 many.vrt >layers.vrt && echo "</OGRVRTDataSource>" >>layers.vrt
ogr2ogr -f OpenFileGDB layers.gdb layers.vrt || exit 1
inputs=(shp/s*.shp)
[ ${#inputs[@]} -eq $count ] || { echo "made ${#inputs[@]} shapefiles, not $count" >&2; exit 1; }

(
  ulimit -n 1024
  "$cli" -n name -o out.gpx "${inputs[@]}" 2>err
); status=$?
waypoints=$(grep -c '<wpt ' out.gpx 2>/dev/null)
tracks=$(grep -c '<trk>' out.gpx 2>/dev/null)
check "$count shapefiles, ulimit -n 1024" "exit $status, $waypoints waypoints, $tracks tracks: $(tail -1 err)" \
  eval '[ $status -eq 0 ] && xmllint --noout --schema "$schema" out.gpx 2>/dev/null &&
        [ "$waypoints" -eq 4000 ] && [ "$tracks" -eq 1000 ] &&
        grep -q "^$count feature classes, 4000 waypoints, 1000 tracks" err'
# Waypoints and tracks each in the order of their inputs.
names=$(grep -o '<name>[^<]*</name>' out.gpx 2>/dev/null | sed 's/<[^>]*>//g')
check "inputs keep their order" "$(echo "$names" | head -1), ..., $(echo "$names" | tail -1)" \
  eval '[ "$(echo "$names" | head -1)" = "point 1" ] && [ "$(echo "$names" | sed -n 4000p)" = "point 4999" ] &&
        [ "$(echo "$names" | sed -n 4001p)" = "line 5" ] && [ "$(echo "$names" | tail -1)" = "line 5000" ]'

(
  ulimit -n 1024
  "$cli" --list shp >list 2>err
); status=$?
check "--list of $count shapefiles, ulimit -n 1024" "exit $status, $(wc -l <list) feature classes" \
  eval '[ $status -eq 0 ] && [ "$(wc -l <list)" -eq $count ] && grep -q "^$work/shp/s5000.shp  polyline" list'

# UndefinedBehaviorSanitizer checks an object's type through a pipe of its
# own, which it cannot make while every descriptor is taken, and then
# reports the object as invalid: the File Geodatabase runs out of them on
# purpose, so a build with it leaves these cases out.
if nm -D "$cli" 2>/dev/null | grep -q __ubsan_handle_dynamic_type_cache_miss; then
  printf 'skip %-40s %s\n' "File Geodatabase of 1000 layers" "built with UndefinedBehaviorSanitizer"
else
  (
    ulimit -n 1024
    "$cli" --list layers.gdb >list 2>err
  ); status=$?
  check "--list of 1000 layers of a File Geodatabase" "exit $status, $(grep -c 'fields: id (String), name (String)' list) with their fields" \
    eval '[ $status -eq 0 ] && [ "$(grep -c "fields: id (String), name (String)$" list)" -eq 1000 ] && [ ! -s err ]'
  gdb_inputs=()
  for ((i = 1; i <= 1000; i++)); do ((i % 5 < 3)) && gdb_inputs+=("layers.gdb/$(printf s%04d $i)"); done
  (
    ulimit -n 1024
    "$cli" -n name -o gdb.gpx "${gdb_inputs[@]}" 2>err
  ); status=$?
  check "600 layers of a File Geodatabase" "exit $status: $(tail -1 err)" \
    eval '[ $status -eq 0 ] && xmllint --noout --schema "$schema" gdb.gpx 2>/dev/null &&
          grep -q "^600 feature classes, 400 waypoints, 200 tracks" err'
fi

# Fields are checked when the inputs are opened, before anything is written.
printf '%s' '{"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"Hut"},"geometry":{"type":"Point","coordinates":[7.5,46.5]}}]}' >last.geojson
printf 'earlier' >kept.gpx
(
  ulimit -n 1024
  "$cli" -n name -o kept.gpx "${inputs[@]}" "last.geojson#LABEL" 2>err
); status=$?
check "missing field of the last input" "exit $status: $(head -1 err | cut -c1-70)" \
  eval '[ $status -eq 2 ] && [ "$(cat kept.gpx)" = earlier ] && grep -q "last.geojson has no field .LABEL." err &&
        ! ls -A | grep -q "\.part$"'

exit $((failures > 0))
