#!/usr/bin/env bash
# GPS receivers mounted as USB storage, made for real: tmpfs file systems
# mounted in a mount namespace of this script's own, some with a
# Garmin/GPX folder (in the cases FAT volumes show), one read-only, one of
# a few kilobytes, others with a Garmin/GarminDevice.xml that names their
# folder and limits, or that cannot be used. Nothing is mocked: the program
# reads the mount table as it would on any system. The window's tests of
# receivers run in the same namespace when their binary is given.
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
# The user's receiver model table is one of the test's own.
export XDG_CONFIG_HOME="$work/config"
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
# --list-devices into $work/out and $work/err, counts grouped as in American English.
list_devices() { env LC_ALL= LC_NUMERIC=en_US.UTF-8 "$cli" --list-devices "$@" >"$work/out" 2>"$work/err"; }
no_gpx_anywhere() { [ -z "$(find "$work" -name '*.gpx' -newer "$work/stamp")" ]; }
# The lines --list-devices gave ($work/out) for the receiver at a mount point.
listed() { awk -v m="$1" 'index($0, m "  ") == 1 { on = 1; print; next } /^ / { if (on) print; next } { on = 0 }' "$work/out"; }
# A device file describing a model, the GPX folders it takes in (Path and
# TransferDirection pairs) and, optionally, its Limits extension.
device_file() { # description limits path direction...
  local description=$1 limits=$2 files=''
  shift 2
  while [ $# -gt 0 ]; do
    files+="<File><Location><Path>$1</Path><FileExtension>GPX</FileExtension></Location><TransferDirection>$2</TransferDirection></File>"
    shift 2
  done
  printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<Device xmlns="http://www.garmin.com/xmlschemas/GarminDevice/v2">'
  printf '<Model><PartNumber>006-B0000-00</PartNumber><Description>%s</Description></Model>' "$description"
  printf '<MassStorageMode><DataType><Name>GPSData</Name>%s</DataType></MassStorageMode>' "$files"
  [ -z "$limits" ] || printf '<Extensions><Limits xmlns="http://www.garmin.com/xmlschemas/GarminDeviceExtensions/Limits/v1">%s</Limits></Extensions>' "$limits"
  printf '</Device>\r\n'
}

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
list_devices; status=$?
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
list_devices; status=$?
check "--list-devices, one" "exit $status: $(cat "$work/out")" \
  eval '[ $status -eq 0 ] && [ ! -s "$work/err" ] && [ "$(cat "$work/out")" = "$work/etrex  $work/etrex/GARMIN/gpx  eTrex 30
  limits: 2,000 waypoints, 200 routes, 200 tracks, 10,000 points per track (receiver model table: eTrex 20x/30x)" ]'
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
list_devices; status=$?
check "--list-devices, two" "exit $status" \
  eval '[ $status -eq 0 ] && [ "$(grep -vc "^ " "$work/out")" -eq 2 ] &&
        [ "$(listed "$work/GPS 2")" = "$work/GPS 2  $work/GPS 2/Garmin/GPX  GPS 2
  limits: none known" ]'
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

# 6. Receivers that say in Garmin/GarminDevice.xml where they take GPX files
# from, and what they keep. A user's model table of the test's own adds a
# model, and has a line the program warns of once.
mkdir -p "$work/config/fc2gpx" "$work/outside"
printf '%s\n' '[Club unit]' 'match = Club GPS' 'waypoints = 500' 'tracks = many' >"$work/config/fc2gpx/receiver-models.conf"
# NewFiles only, though Garmin/GPX is there too; a model of the shipped table.
volume "$work/touch" size=1m && mkdir -p "$work/touch/Garmin/GPX" "$work/touch/Garmin/NewFiles"
device_file "eTrex Touch 35" "" Garmin/NewFiles InputToUnit >"$work/touch/Garmin/GarminDevice.xml"
# The folder and the file in other cases than the device file writes them,
# its own limits before those of the table's model, a folder of the device's
# own output that is not taken.
volume "$work/upper" size=1m && mkdir -p "$work/upper/garmin/newfiles" "$work/upper/garmin/gpx/current"
device_file "eTrex 10" "<MaxWaypoints>3000</MaxWaypoints><MaxRoutes>100</MaxRoutes><MaxRoutePts>250</MaxRoutePts><MaxTracks>100</MaxTracks><MaxTrackPts>5000</MaxTrackPts><MaxWptName>20</MaxWptName>" \
  Garmin/GPX/Current OutputFromUnit 'GARMIN\NEWFILES' InputToUnit >"$work/upper/garmin/GARMINDEVICE.XML"
# No device file and no Garmin/GPX: NewFiles by its name.
volume "$work/bare" size=1m && mkdir -p "$work/bare/Garmin/NewFiles"
# A device file of folders that are not there, or not on the volume: the
# folder by its name; a model of the user's table.
volume "$work/club" size=1m && mkdir -p "$work/club/Garmin/GPX"
device_file "Club GPS 7" "" ../outside InputToUnit Garmin/Missing InputOutput >"$work/club/Garmin/GarminDevice.xml"
list_devices; status=$?
check "--list-devices, device files" "exit $status: $(cat "$work/err")" \
  eval '[ $status -eq 0 ] && [ "$(grep -vc "^ " "$work/out")" -eq 5 ] &&
        [ "$(grep -c "warning" "$work/err")" -eq 1 ] &&
        grep -qx "fc2gpx-cli: warning: $work/config/fc2gpx/receiver-models.conf:4: many is not a whole number" "$work/err"'
check "device file names NewFiles only" "$(listed "$work/touch" | tr '\n' '|')" \
  eval '[ "$(listed "$work/touch")" = "$work/touch  $work/touch/Garmin/NewFiles  eTrex Touch 35
  limits: 4,000 waypoints, 200 routes, 200 tracks, 10,000 points per track (receiver model table: eTrex Touch)" ]'
check "device file in other cases, its limits" "$(listed "$work/upper" | tr '\n' '|')" \
  eval '[ "$(listed "$work/upper")" = "$work/upper  $work/upper/garmin/newfiles  eTrex 10
  limits: 3,000 waypoints, 100 routes, 250 points per route, 100 tracks, 5,000 points per track, names of 20 characters (device file: garmin/GARMINDEVICE.XML)" ]'
check "no device file, NewFiles by name" "$(listed "$work/bare" | tr '\n' '|')" \
  eval '[ "$(listed "$work/bare")" = "$work/bare  $work/bare/Garmin/NewFiles  bare
  limits: none known" ]'
check "device file of folders not there" "$(listed "$work/club" | tr '\n' '|')" \
  eval '[ "$(listed "$work/club")" = "$work/club  $work/club/Garmin/GPX  Club GPS 7
  limits: 500 waypoints (receiver model table: Club unit)
  none of the folders Garmin/GarminDevice.xml names is on the volume; the folder was found by its name" ]'
env LANGUAGE=de LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES= "$cli" --list-devices >"$work/out" 2>/dev/null
check "--list-devices in German" "$(listed "$work/touch" | tail -1)" \
  eval 'listed "$work/touch" | tail -1 | grep -q "^  .*4\.000 .*10\.000 .*eTrex Touch)$" &&
        ! listed "$work/touch" | grep -q "waypoints"'
touch "$work/stamp"
for receiver in touch:Garmin/NewFiles upper:garmin/newfiles bare:Garmin/NewFiles club:Garmin/GPX; do
  at=$work/${receiver%%:*} folder=${receiver#*:}
  "$cli" --device "$at" "$point" "$line" 2>"$work/err"; status=$?
  check "--device, into $folder" "exit $status: $(tail -1 "$work/err")" \
    eval '[ $status -eq 0 ] && cmp -s "$at/$folder/gpx.gpx" "$work/expected.gpx" && valid "$at/$folder/gpx.gpx" &&
          [ "$(find "$at" -type f -name "*.gpx" | wc -l)" -eq 1 ] && grep -q "written to $at/$folder/gpx.gpx on the receiver" "$work/err"'
done

# 7. Device files that cannot be used: the folder by its name, the name by
# the mount point, and --list-devices says why.
umount "$work/touch" "$work/upper" "$work/bare" "$work/club"
cut=$(device_file "eTrex 10" "" Garmin/GPX InputOutput | head -c 150)
entities='<?xml version="1.0"?><!DOCTYPE Device [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]><Device><Model><Description>eTrex 10 &b;</Description></Model></Device>'
for bad in "damaged:not well-formed XML at line [0-9]*:$cut" "empty:it is empty:" "entities:it declares entities:$entities" \
           "binary:not well-formed XML at line 1:$(printf 'GARMIN\001\377\376\002<Device>')" "huge:it is larger than 1 MiB:"; do
  name=${bad%%:*} rest=${bad#*:}
  reason=${rest%%:*} content=${rest#*:}
  at=$work/$name
  volume "$at" size=4m && mkdir -p "$at/Garmin/NewFiles"
  if [ "$name" = huge ]; then
    { device_file "eTrex 10" "" Garmin/GPX InputOutput; head -c 1100000 /dev/zero | tr '\0' ' '; } >"$at/Garmin/GarminDevice.xml"
  else
    printf '%s' "$content" >"$at/Garmin/GarminDevice.xml"
  fi
  list_devices
  check "device file $name, listed" "$(listed "$at" | tr '\n' '|')" \
    eval '[ "$(listed "$at" | head -2)" = "$at  $at/Garmin/NewFiles  $name
  limits: none known" ] && listed "$at" | tail -1 | grep -q "^  Garmin/GarminDevice.xml not usable: $reason.*; the folder was found by its name$" &&
          [ "$(listed "$at" | wc -l)" -eq 3 ]'
  "$cli" --device "$at" "$point" 2>"$work/err"; status=$?
  check "device file $name, --device" "exit $status: $(tail -1 "$work/err")" \
    eval '[ $status -eq 0 ] && valid "$at/Garmin/NewFiles/gpx.gpx" && grep -q "on the receiver $name$" "$work/err"'
  umount "$at"
done

# 8. -o with --device: a file name in the receiver's folder; a path or a
# file the receiver does not read is refused before anything is written.
touch "$work/stamp"
"$cli" --device "$work/etrex" -o Hike.gpx "$point" "$line" 2>"$work/err"; status=$?
check "--device -o NAME.gpx" "exit $status: $(tail -1 "$work/err")" \
  eval '[ $status -eq 0 ] && cmp -s "$work/etrex/GARMIN/gpx/Hike.gpx" "$work/expected.gpx" && valid "$work/etrex/GARMIN/gpx/Hike.gpx" &&
        grep -q "written to $work/etrex/GARMIN/gpx/Hike.gpx on the receiver eTrex 30" "$work/err"'
touch "$work/stamp"
for refused in "sub/hike.gpx:--device and -o name two places" "$work/etrex/GARMIN/gpx/x.gpx:--device and -o name two places" \
               "-:--device and -o name two places" "hike.txt:a receiver takes only files whose names end in .gpx"; do
  "$cli" --device -o "${refused%%:*}" "$point" 2>"$work/err"; status=$?
  check "--device -o ${refused%%:*} refused" "exit $status: $(head -1 "$work/err")" \
    eval '[ $status -eq 2 ] && grep -q -- "${refused#*:}" "$work/err" && no_gpx_anywhere && [ ! -e "$work/etrex/GARMIN/gpx/hike.txt" ]'
done

# 8b. What the receiver keeps, from its device file: the 2,000-point trail
# in pieces of at most 800 points, named by its pieces; more tracks than it
# keeps is refused, and written with --ignore-limits.
volume "$work/small" size=2m && mkdir -p "$work/small/Garmin/GPX"
device_file "Tiny 1" "<MaxTracks>3</MaxTracks><MaxTrackPts>800</MaxTrackPts>" Garmin/GPX InputOutput \
  >"$work/small/Garmin/GarminDevice.xml"
"$cli" --device "$work/small" "$point" "$line" 2>"$work/err"; status=$?
small="$work/small/Garmin/GPX/gpx.gpx"
pieces=$(grep -c "<trk>" "$small")
check "--device, a track split to its points" "exit $status, $pieces tracks: $(grep split "$work/err")" \
  eval '[ $status -eq 0 ] && valid "$small" && [ "$pieces" -ge 2 ] && [ "$pieces" -le 3 ] &&
        grep -q "<name>Trail ($pieces/$pieces)</name>" "$small" && grep -q "split into $pieces tracks" "$work/err" &&
        [ "$(awk "/<trk>/{n=0} /<trkpt/{n++; if (n > m) m = n} END {print m}" "$small")" -eq 800 ]'
cp "$small" "$work/small-before.gpx"
"$cli" --device "$work/small" --limits tracks=1 "$point" "$line" 2>"$work/err"; status=$?
check "--device, beyond its tracks" "exit $status: $(head -2 "$work/err" | tr '\n' ' ')" \
  eval '[ $status -eq 1 ] && cmp -s "$small" "$work/small-before.gpx" && grep -q "$pieces tracks: the receiver keeps 1" "$work/err" &&
        no_temporaries "$work/small/Garmin/GPX"'
"$cli" --device "$work/small" --limits tracks=1 --ignore-limits "$point" "$line" 2>"$work/err"; status=$?
check "--device --ignore-limits" "exit $status" \
  eval '[ $status -eq 3 ] && valid "$small" && cmp -s "$small" "$work/small-before.gpx" && grep -q "written anyway" "$work/err"'
umount "$work/small"

# 9. The window: receivers among the output places, and the completion box.
if [ -n "$gui" ]; then
  FC2GPX_TEST_RECEIVER="$work/etrex" QT_QPA_PLATFORM=offscreen "$gui" --gtest_filter='*Receiver*' >"$work/gui" 2>&1
  status=$?
  check "window tests with a receiver" "exit $status: $(grep -E '^\[  (PASSED|FAILED|SKIPPED)' "$work/gui" | tr '\n' ' ')" \
    eval '[ $status -eq 0 ] && grep -q "^\[  PASSED  \] [1-9]" "$work/gui" && ! grep -q "SKIPPED" "$work/gui"'
  [ $status -eq 0 ] || cat "$work/gui"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
