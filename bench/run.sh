#!/usr/bin/env bash
# Whole-process benchmark: fc2gpx-cli against the command a user would
# otherwise reach for, ogr2ogr, on the same data, runs alternating.
# Prints medians, their ratio and peak memory, then the micro-benchmarks.
#
#   bench/run.sh [--tiny] [--runs N] [--build DIR]
#
# --tiny uses data a hundredth of the size: a check that everything runs.
set -euo pipefail

runs=5
tiny=""
build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --tiny) tiny=--tiny ;;
    --runs) runs="$2"; shift ;;
    --build) build="$2"; shift ;;
    *) echo "usage: bench/run.sh [--tiny] [--runs N] [--build DIR]" >&2; exit 2 ;;
  esac
  shift
done

bin="$build/bin"
data="$build/bench-data${tiny:+-tiny}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -f "$data/lines-big.shp" ]; then
  echo "Making benchmark data in $data ..."
  "$bin/fc2gpx-bench-data" "$data" $tiny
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
cases="lines-shp lines-gpkg points polygons"

for ((i = 1; i <= runs; i++)); do
  for c in $cases; do
    time_run "fc2gpx-$c" "$bin/fc2gpx-cli" -o "$work/out.gpx" ${ours[$c]}
    # shellcheck disable=SC2086
    time_run "ogr2ogr-$c" ogr2ogr -f GPX "$work/ogr.gpx" ${theirs[$c]} -t_srs EPSG:4326
  done
  time_run "fc2gpx-lines-big" "$bin/fc2gpx-cli" -o "$work/out.gpx" "$data/lines-big.shp"
done

echo
echo "Medians of $runs runs, alternating ($(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'))"
printf "%-12s %12s %12s %8s %12s %12s\n" case fc2gpx-cli ogr2ogr ratio "fc2gpx peak" "ogr2ogr peak"
for c in $cases; do
  a=$(cut -d' ' -f1 "$work/fc2gpx-$c" | median)
  b=$(cut -d' ' -f1 "$work/ogr2ogr-$c" | median)
  printf "%-12s %11.2fs %11.2fs %7.1fx %10s MB %10s MB\n" "$c" "$a" "$b" "$(echo "$b $a" | awk '{ print $1 / ($2 > 0 ? $2 : 0.01) }')" \
    "$(peak_mb < "$work/fc2gpx-$c")" "$(peak_mb < "$work/ogr2ogr-$c")"
done
small=$(cut -d' ' -f1 "$work/fc2gpx-lines-shp" | median)
big=$(cut -d' ' -f1 "$work/fc2gpx-lines-big" | median)
printf "%-12s %11.2fs %12s %7.1fx %10s MB   (lines-big / lines-shp: scaling)\n" lines-big "$big" - \
  "$(echo "$big $small" | awk '{ print $1 / ($2 > 0 ? $2 : 0.01) }')" "$(peak_mb < "$work/fc2gpx-lines-big")"

echo
min_time=0.5
[ -z "$tiny" ] || min_time=0.01
"$bin/fc2gpx-microbench" --benchmark_min_time=$min_time
