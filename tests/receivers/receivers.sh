#!/usr/bin/env bash
# GPS receivers mounted as USB storage, made for real: tmpfs file systems
# mounted in a mount namespace of this script's own, some with a
# Garmin/GPX folder (in the cases FAT volumes show), one read-only, one of
# a few kilobytes. Nothing is mocked: the program reads the mount table as
# it would on any system. The window's tests of receivers run in the same
# namespace when their binary is given.
#
#   receivers.sh FC2GPX_CLI GPX_SCHEMA [GUI_TEST_BINARY]
set -u
cli=$(realpath "$1") schema=$(realpath "$2") gui=${3:+$(realpath "$3")}

if [ -z "${FC2GPX_RECEIVER_NAMESPACE:-}" ]; then
  if [ "$(id -u)" -ne 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
    echo "skip: needs root and a private mount namespace (unshare -m)"
    exit 77
  fi
  exec env FC2GPX_RECEIVER_NAMESPACE=1 unshare -m --propagation private "$0" "$@"
fi

work=$(mktemp -d)
mounts=()
cleanup() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1

failures=0
report() { # result case detail
  printf '%-4s %-44s %s\n' "$1" "$2" "$3"
  [ "$1" = ok ] || failures=$((failures + 1))
}
check() { # case detail condition...
  local case_=$1 detail_=$2
  shift 2
  if "$@"; then report ok "$case_" "$detail_"; else report FAIL "$case_" "$detail_"; fi
}
valid() { xmllint --noout --schema "$schema" "$1" 2>/dev/null; }
no_temporaries() { ! ls -A "$1" | grep -q '\.part$'; }
volume() { # folder tmpfs-options
  mkdir -p "$1" && mount -t tmpfs -o "$2" tmpfs "$1" && mounts+=("$1")
}
no_gpx_anywhere() { [ -z "$(find "$work" -name 'gpx.gpx' -newer "$work/stamp")" ]; }

# A waypoint and a line of 2,000 vertices: some 100 KB of GPX.
point="$work/hut.geojson" line="$work/trail.geojson"
printf '%s' '{"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"Hut"},"geometry":{"type":"Point","coordinates":[7.5,46.5]}}]}' >"$point"
{
  printf '%s' '{"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"Trail"},"geometry":{"type":"LineString","coordinates":['
  for i in $(seq 0 1999); do printf '%s[7.%04d,46.%04d]' "$([ "$i" -gt 0 ] && echo ,)" "$i" "$((i % 3))"; done
  printf '%s' ']}}]}'
} >"$line"
"$cli" -o "$work/expected.gpx" "$point" "$line" 2>"$work/err" || { cat "$work/err"; exit 1; }
touch "$work/stamp"

# 1. No receiver: a volume without Garmin/GPX is none.
volume "$work/stick" size=1m && mkdir -p "$work/stick/Garmin" "$work/stick/GPX"
"$cli" --list-devices >"$work/out" 2>"$work/err"; status=$?
check "--list-devices, none" "exit $status: $(cat "$work/err")" \
  eval '[ $status -eq 0 ] && [ ! -s "$work/out" ] && grep -q "No receiver found" "$work/err"'
"$cli" --device "$point" 2>"$work/err"; status=$?
check "--device, none" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 1 ] && grep -q "No receiver found" "$work/err" && no_gpx_anywhere && [ ! -e gpx.gpx ]'
"$cli" --device "$work/stick" "$point" 2>"$work/err"; status=$?
check "--device MOUNTPOINT without Garmin/GPX" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 1 ] && grep -q "No receiver found at $work/stick" "$work/err" && no_gpx_anywhere'

# 2. One receiver, its folders in the case a FAT volume may show them, with
# the model it names itself.
volume "$work/etrex" size=4m && mkdir -p "$work/etrex/GARMIN/gpx"
printf '%s' '<?xml version="1.0"?><Device><Model><PartNumber>006-B1</PartNumber><Description>eTrex 30</Description></Model></Device>' \
  >"$work/etrex/GARMIN/GarminDevice.xml"
"$cli" --list-devices >"$work/out" 2>"$work/err"; status=$?
check "--list-devices, one" "exit $status: $(cat "$work/out")" \
  eval '[ $status -eq 0 ] && [ "$(cat "$work/out")" = "$work/etrex  $work/etrex/GARMIN/gpx  eTrex 30" ]'
for args in "--device" "--device $work/etrex" "--device=$work/etrex"; do
  rm -f "$work/etrex/GARMIN/gpx/gpx.gpx"
  # shellcheck disable=SC2086
  "$cli" $args "$point" "$line" 2>"$work/err"; status=$?
  check "$args" "exit $status: $(tail -1 "$work/err")" \
    eval '[ $status -eq 0 ] && cmp -s "$work/etrex/GARMIN/gpx/gpx.gpx" "$work/expected.gpx" &&
          valid "$work/etrex/GARMIN/gpx/gpx.gpx" && no_temporaries "$work/etrex/GARMIN/gpx" &&
          grep -q "written to $work/etrex/GARMIN/gpx/gpx.gpx on the receiver eTrex 30" "$work/err"'
done
"$cli" --device -o "$work/x.gpx" "$point" 2>"$work/err"; status=$?
check "--device with -o" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 2 ] && [ ! -e "$work/x.gpx" ] && grep -q -- "--device and -o name two places" "$work/err"'

# 3. Two receivers, one at a folder with a blank (the mount table escapes it).
volume "$work/GPS 2" size=1m && mkdir -p "$work/GPS 2/Garmin/GPX"
"$cli" --list-devices >"$work/out" 2>"$work/err"; status=$?
check "--list-devices, two" "exit $status" \
  eval '[ $status -eq 0 ] && [ "$(wc -l <"$work/out")" -eq 2 ] && grep -qx "$work/GPS 2  $work/GPS 2/Garmin/GPX  GPS 2" "$work/out"'
touch "$work/stamp"
"$cli" --device "$point" 2>"$work/err"; status=$?
check "--device, two and none named" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 2 ] && grep -q "2 receivers are mounted" "$work/err" && grep -q "$work/etrex" "$work/err" &&
        grep -q "$work/GPS 2" "$work/err" && no_gpx_anywhere'
"$cli" --device "$work/GPS 2" "$point" 2>"$work/err"; status=$?
check "--device, two and one named" "exit $status" \
  eval '[ $status -eq 0 ] && valid "$work/GPS 2/Garmin/GPX/gpx.gpx" && grep -q "<name>Hut</name>" "$work/GPS 2/Garmin/GPX/gpx.gpx"'
umount "$work/GPS 2"

# 4. A read-only receiver keeps its earlier file.
volume "$work/ro" size=1m && mkdir -p "$work/ro/Garmin/GPX"
cp "$work/expected.gpx" "$work/ro/Garmin/GPX/gpx.gpx" && cp "$work/expected.gpx" "$work/ro-before.gpx"
mount -o remount,ro "$work/ro"
"$cli" --device "$work/ro" "$point" 2>"$work/err"; status=$?
check "read-only receiver" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 1 ] && grep -q "Read-only file system" "$work/err" &&
        cmp -s "$work/ro-before.gpx" "$work/ro/Garmin/GPX/gpx.gpx" && no_temporaries "$work/ro/Garmin/GPX"'

# 5. A receiver of a few kilobytes fills up during the run.
volume "$work/full" size=12k && mkdir -p "$work/full/Garmin/GPX"
"$cli" -o "$work/full/Garmin/GPX/gpx.gpx" "$point" 2>/dev/null && cp "$work/full/Garmin/GPX/gpx.gpx" "$work/full-before.gpx"
"$cli" --device "$work/full" "$point" "$line" 2>"$work/err"; status=$?
check "full receiver (tmpfs of 12 KB)" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 1 ] && grep -q "No space left on device" "$work/err" &&
        cmp -s "$work/full-before.gpx" "$work/full/Garmin/GPX/gpx.gpx" && no_temporaries "$work/full/Garmin/GPX"'
umount "$work/ro" "$work/full"

# 6. The window: receivers among the output places, and the completion box.
if [ -n "$gui" ]; then
  FC2GPX_TEST_RECEIVER="$work/etrex" QT_QPA_PLATFORM=offscreen "$gui" --gtest_filter='*Receiver*' >"$work/gui" 2>&1
  status=$?
  check "window tests with a receiver" "exit $status: $(grep -E '^\[  (PASSED|FAILED|SKIPPED)' "$work/gui" | tr '\n' ' ')" \
    eval '[ $status -eq 0 ] && grep -q "^\[  PASSED  \] [1-9]" "$work/gui" && ! grep -q "SKIPPED" "$work/gui"'
  [ $status -eq 0 ] || cat "$work/gui"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
