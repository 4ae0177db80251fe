#!/usr/bin/env bash
# Faults around the output file: a folder that cannot be written, a folder
# in the way, a full disk, a killed run, two runs at once. In every case an
# earlier gpx.gpx is the old complete file or the new complete file, a
# failed run leaves no temporary file, and the exit status says what
# happened.
#
#   faults.sh FC2GPX_CLI BENCH_DATA_GENERATOR GPX_SCHEMA
set -u
cli=$1 gen=$2 schema=$3
work=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
report() { # result case detail
  printf '%-4s %-34s %s\n' "$1" "$2" "$3"
  [ "$1" = ok ] || failures=$((failures + 1))
}
valid() { xmllint --noout --schema "$schema" "$1" 2>/dev/null; }
no_temporaries() { ! ls -A "$1" | grep -q '\.part$'; }
try_mount() { # folder options
  [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o "$2" tmpfs "$1" 2>/dev/null && mounts+=("$1")
}

"$gen" "$work/big" --lines-only >/dev/null || exit 1
"$gen" "$work/small" --tiny --lines-only >/dev/null || exit 1
big="$work/big/lines.shp" small="$work/small/lines.shp"
"$cli" -o "$work/old.gpx" "$small" 2>/dev/null || exit 1 # an earlier complete file

# 1. A folder that cannot be written.
mkdir -p "$work/ro"
if try_mount "$work/ro" ro,size=1m; then how="read-only mount"; else chmod 555 "$work/ro"; how="mode 555"; fi
"$cli" -o "$work/ro" "$small" 2>"$work/err"; status=$?
if [ $status -eq 1 ] && grep -q "Cannot write $work/ro/gpx.gpx: " "$work/err"; then
  report ok "folder not writable ($how)" "exit 1: $(head -1 "$work/err")"
else
  report FAIL "folder not writable ($how)" "exit $status: $(cat "$work/err")"
fi

# 2. A folder named gpx.gpx where the file should go.
mkdir -p "$work/dir/gpx.gpx"
"$cli" -o "$work/dir" "$small" 2>"$work/err"; status=$?
if [ $status -eq 1 ] && [ -d "$work/dir/gpx.gpx" ] && no_temporaries "$work/dir" && grep -q "Is a directory" "$work/err"; then
  report ok "gpx.gpx is a folder" "exit 1: $(head -1 "$work/err")"
else
  report FAIL "gpx.gpx is a folder" "exit $status: $(cat "$work/err")"
fi

# 3. The disk fills up in the middle of the run.
mkdir -p "$work/full"
if try_mount "$work/full" size=4m; then
  cp "$work/old.gpx" "$work/full/gpx.gpx"
  "$cli" -o "$work/full" "$big" 2>"$work/err"; status=$?
  how="tmpfs of 4 MiB"
else
  cp "$work/old.gpx" "$work/full/gpx.gpx"
  (ulimit -f 4096; "$cli" -o "$work/full" "$big" 2>"$work/err"); status=$?
  how="ulimit -f 4096"
fi
if [ $status -eq 1 ] && cmp -s "$work/old.gpx" "$work/full/gpx.gpx" && no_temporaries "$work/full" &&
   grep -qE "No space left on device|File too large" "$work/err"; then
  report ok "disk full ($how)" "exit 1, earlier file kept: $(head -1 "$work/err")"
else
  report FAIL "disk full ($how)" "exit $status: $(cat "$work/err")"
fi

# 4. The process is killed in the middle of a long run.
mkdir -p "$work/kill"
cp "$work/old.gpx" "$work/kill/gpx.gpx"
"$cli" -o "$work/kill" "$big" 2>/dev/null &
pid=$!
sleep 0.15
kill -9 $pid 2>/dev/null
wait $pid 2>/dev/null; status=$?
left=$(ls -A "$work/kill" | grep -c '\.part$')
if cmp -s "$work/old.gpx" "$work/kill/gpx.gpx"; then
  report ok "killed (SIGKILL) mid-run" "status $status, earlier file kept, $left temporary file(s) left"
else
  report FAIL "killed (SIGKILL) mid-run" "the earlier file changed (status $status)"
fi
"$cli" -o "$work/kill" "$small" 2>"$work/err"; status=$?
if [ $status -eq 0 ] && valid "$work/kill/gpx.gpx" && no_temporaries "$work/kill"; then
  report ok "next run after the kill" "exit 0, valid file, temporary files removed"
else
  report FAIL "next run after the kill" "exit $status: $(ls -A "$work/kill") $(cat "$work/err")"
fi

# 5. Two runs into the same folder at once.
mkdir -p "$work/two"
"$cli" -o "$work/ref-big.gpx" "$big" 2>/dev/null
"$cli" -o "$work/ref-small.gpx" "$small" 2>/dev/null
"$cli" -o "$work/two" "$big" 2>/dev/null & a=$!
"$cli" -o "$work/two" "$small" 2>/dev/null & b=$!
wait $a; sa=$?
wait $b; sb=$?
if [ $sa -eq 0 ] && [ $sb -eq 0 ] && no_temporaries "$work/two" &&
   { cmp -s "$work/two/gpx.gpx" "$work/ref-big.gpx" || cmp -s "$work/two/gpx.gpx" "$work/ref-small.gpx"; }; then
  report ok "two runs at once" "both exit 0, gpx.gpx is one complete file"
else
  report FAIL "two runs at once" "exit $sa and $sb; $(ls -A "$work/two")"
fi

exit $((failures > 0))
