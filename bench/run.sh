#!/usr/bin/env bash
# Whole-process benchmark: fc2gpx-cli against the command a user would
# otherwise reach for, ogr2ogr, on the same data, runs alternating.
# Prints medians, their ratio and peak memory, then the map of the lines
# (reading, preparing, drawing) and the micro-benchmarks.
#
#   bench/run.sh [--tiny] [--runs N] [--build DIR] [--cli FILE] [--cases "CASE..."]
#
# The case lines-pg reads the lines of lines-gpkg from a PostGIS table, on a
# PostgreSQL server that the run starts in a temporary folder.
# --tiny uses data a hundredth of the size: a check that everything runs.
# --cli measures another fc2gpx-cli (an earlier build, say) on the same data.
# --cases runs only the cases named (default: all, see "cases" below).
set -euo pipefail

arguments=("$@")
runs=5
tiny=""
build=build
cli=""
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --tiny) tiny=--tiny ;;
    --runs) runs="$2"; shift ;;
    --build) build="$2"; shift ;;
    --cli) cli="$2"; shift ;;
    --cases) only="$2"; shift ;;
    *) echo "usage: bench/run.sh [--tiny] [--runs N] [--build DIR] [--cli FILE] [--cases \"CASE...\"]" >&2; exit 2 ;;
  esac
  shift
done

all_cases="lines-shp lines-gpkg lines-pg points polygons lines-big stair sawtooth walk noisy-one noisy-many ring spiral spiral-4m laps laps-many lines-max noisy-max laps-max tracks-max routes-max pieces merge layers-400 list-gpkg list-gdb"
cases=${only:-$all_cases}
selected() { case " $cases " in *" $1 "*) return 0 ;; esac; return 1; }

# The database case reads the lines from a PostGIS server of its own,
# started for the run (and stopped after it) by the tests' script.
if selected lines-pg && [ -z "${FC2GPX_PG_SOCKET:-}" ]; then
  exec "$(dirname "$0")/../tests/database/with-postgis.sh" "$0" "${arguments[@]}"
fi

bin="$build/bin"
if [ ! -x "$bin/fc2gpx-microbench" ]; then
  echo "bench/run.sh: $bin has no benchmarks; configure with -DFC2GPX_BUILD_BENCHMARKS=ON and build" >&2
  exit 2
fi
cli=${cli:-$bin/fc2gpx-cli}
data="$build/bench-data${tiny:+-tiny}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The data is made again whenever the generator has changed since it was made.
made_by=$(cksum < "$bin/fc2gpx-bench-data")
if [ ! -d "$data/layers.gdb" ] || [ "$(cat "$data/made-by" 2>/dev/null)" != "$made_by" ]; then
  echo "Making benchmark data in $data ..."
  "$bin/fc2gpx-bench-data" "$data" $tiny
  echo "$made_by" > "$data/made-by"
fi

# time_run LABEL COMMAND...: appends "seconds kilobytes" to $work/LABEL
time_run() {
  local label=$1; shift
  rm -f "$work/out.gpx" "$work/ogr.gpx"
  /usr/bin/time -f "%e %M" -o "$work/t" "$@" >/dev/null 2>"$work/err" || {
    echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
  cat "$work/t" >> "$work/$label"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peak_mb() { awk '{ if ($2 > m) m = $2 } END { printf "%.0f", m / 1024 }'; }

declare -A ours theirs
ours[lines-shp]="$data/lines.shp"
theirs[lines-shp]="$data/lines.shp -lco FORCE_GPX_TRACK=YES"
ours[lines-gpkg]="$data/lines.gpkg/lines"
theirs[lines-gpkg]="$data/lines.gpkg lines -lco FORCE_GPX_TRACK=YES"
ours[points]="$data/points.shp"
theirs[points]="$data/points.shp"
ours[polygons]="$data/polygons.shp"
theirs[polygons]="$data/polygons.shp -nlt MULTILINESTRING"
# Shapes that split unevenly when simplified, one long feature each, and
# the noisy line's vertices once as one feature and once as 5,000.
for c in stair sawtooth walk noisy-one noisy-many spiral spiral-4m laps laps-many; do
  ours[$c]="$data/$c.shp"
  theirs[$c]="$data/$c.shp -lco FORCE_GPX_TRACK=YES"
done
ours[ring]="$data/ring.shp"
theirs[ring]="$data/ring.shp -nlt MULTILINESTRING"
ours[lines-big]="$data/lines-big.shp"
# A trail network in a million pieces: as they are, and merged by their
# names into 1,000 tracks (the points wait in a spill file).
ours[pieces]="$data/pieces.shp"
theirs[pieces]="$data/pieces.shp -lco FORCE_GPX_TRACK=YES"
ours[merge]="--merge-tracks $data/pieces.shp"
# The track-point limit of a GPS receiver: on lines that stay below it, and
# on one line far above it.
ours[lines-max]="--max-track-points 10000 $data/lines.shp"
ours[noisy-max]="--max-track-points 10000 $data/noisy-one.shp"
ours[laps-max]="--max-track-points 10000 $data/laps.shp"
# The lines as tracks and as routes, as a receiver keeps and navigates
# them: at most 250 points each.
ours[tracks-max]="--max-track-points 250 $data/lines.shp"
ours[routes-max]="--routes --max-route-points 250 $data/lines.shp"
# Many layers in one container: 400 of the 1,000 small layers of a
# GeoPackage named one by one (ogr2ogr is given the point layers first, as
# a GPX file wants its waypoints before its tracks), and the listing of
# each container beside ogrinfo's summary of every layer.
layer_count=1000
[ -z "$tiny" ] || layer_count=10
named_points="" named_lines=""
for ((i = 0; i < layer_count; i++)); do
  if ((i % 5 < 2)); then
    name=$(printf layer%04d $i)
    if ((i % 2 == 0)); then named_points+=" $name"; else named_lines+=" $name"; fi
  fi
done
ours[layers-400]=""
for name in $named_points $named_lines; do ours[layers-400]+=" $data/layers.gpkg/$name"; done
theirs[layers-400]="$data/layers.gpkg $named_points $named_lines -lco FORCE_GPX_TRACK=YES"
declare -A listed
listed[list-gpkg]="$data/layers.gpkg"
listed[list-gdb]="$data/layers.gdb"
if selected lines-pg; then
  # The same lines as lines-gpkg, loaded with GDAL into a table; both
  # programs reach it through a service of their own service file.
  export PGSERVICEFILE="$work/pg_service.conf"
  printf '[fc2gpx_bench]\nhost=%s\ndbname=%s\nuser=%s\n' "$FC2GPX_PG_SOCKET" "$FC2GPX_PG_DATABASE" \
    "$FC2GPX_PG_ADMIN" >"$PGSERVICEFILE"
  ogr2ogr -f PostgreSQL PG:service=fc2gpx_bench "$data/lines.gpkg" lines -nln lines -overwrite \
    -lco GEOMETRY_NAME=geom -lco SPATIAL_INDEX=NONE
  ours[lines-pg]="PG:service=fc2gpx_bench/public.lines"
  theirs[lines-pg]="PG:service=fc2gpx_bench lines -lco FORCE_GPX_TRACK=YES"
fi

for ((i = 1; i <= runs; i++)); do
  for c in $cases; do
    if [ -n "${listed[$c]:-}" ]; then
      time_run "fc2gpx-$c" "$cli" --list "${listed[$c]}"
      time_run "ogr2ogr-$c" ogrinfo -ro -so -al "${listed[$c]}"
      continue
    fi
    # shellcheck disable=SC2086
    time_run "fc2gpx-$c" "$cli" -o "$work/out.gpx" ${ours[$c]}
    if [ -n "${theirs[$c]:-}" ]; then
      # shellcheck disable=SC2086
      time_run "ogr2ogr-$c" ogr2ogr -f GPX "$work/ogr.gpx" ${theirs[$c]} -t_srs EPSG:4326
    fi
  done
done

ratio() { echo "$1 $2" | awk '{ print $1 / ($2 > 0 ? $2 : 0.01) }'; }
time_of() { cut -d' ' -f1 "$work/fc2gpx-$1" | median; }

echo
echo "Medians of $runs runs, alternating ($(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'))"
printf "%-12s %12s %12s %8s %12s %12s\n" case fc2gpx-cli ogr2ogr ratio "fc2gpx peak" "ogr2ogr peak"
for c in $cases; do
  a=$(time_of "$c")
  if [ -n "${theirs[$c]:-}${listed[$c]:-}" ]; then
    b=$(cut -d' ' -f1 "$work/ogr2ogr-$c" | median)
    printf "%-12s %11.2fs %11.2fs %7.1fx %10s MB %10s MB\n" "$c" "$a" "$b" "$(ratio "$b" "$a")" \
      "$(peak_mb < "$work/fc2gpx-$c")" "$(peak_mb < "$work/ogr2ogr-$c")"
  else
    printf "%-12s %11.2fs %12s %8s %10s MB\n" "$c" "$a" - - "$(peak_mb < "$work/fc2gpx-$c")"
  fi
done
# compare NAME WITH WHAT: the time of one case as a multiple of another's.
compare() {
  if selected "$1" && selected "$2"; then
    printf "%-12s %7.1fx %s\n" "$1" "$(ratio "$(time_of "$1")" "$(time_of "$2")")" "$3"
  fi
}
echo
if selected list-gpkg || selected list-gdb; then
  echo "(list-gpkg, list-gdb: fc2gpx-cli --list beside ogrinfo -ro -so -al, in the ogr2ogr columns)"
fi
compare lines-big lines-shp "the time of lines-shp (10 times the vertices: scaling)"
compare stair walk "the time of a random line of as many vertices"
compare sawtooth walk "the time of a random line of as many vertices"
compare noisy-one noisy-many "the time of the same vertices in 5,000 features"
compare spiral-4m spiral "the time of the first million vertices of the spiral (4 times the vertices: scaling)"
compare laps laps-many "the time of the same vertices in 2,000 features, a lap each"
compare lines-max lines-shp "the plain run (--max-track-points 10000; the aim is below 1.5x)"
compare noisy-max noisy-one "the plain run (--max-track-points 10000, the line simplified)"
compare laps-max laps "the plain run (--max-track-points 10000, the line simplified)"
compare tracks-max lines-shp "the plain run (--max-track-points 250, every line simplified)"
compare merge pieces "the pieces as they are (--merge-tracks, 1 million pieces into 1,000 tracks)"
compare routes-max lines-shp "the lines as tracks (--routes --max-route-points 250, every line simplified)"

# The map of the converted lines: reading, preparing, drawing.
if [ -x "$bin/fc2gpx-map-bench" ]; then
  echo
  echo "Map of lines.shp (fc2gpx --map):"
  "$bin/fc2gpx-cli" -o "$work/map.gpx" "$data/lines.shp" >/dev/null 2>&1
  "$bin/fc2gpx-map-bench" "$work/map.gpx" 2>/dev/null
fi

echo
min_time=0.5
[ -z "$tiny" ] || min_time=0.01
"$bin/fc2gpx-microbench" --benchmark_min_time=$min_time
