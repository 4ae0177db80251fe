#!/usr/bin/env bash
# Faults around the output file, and what a run may touch. In every case an
# earlier gpx.gpx is the old complete file or the new complete file, a
# failed or interrupted run leaves no temporary file, nothing but the output
# is replaced, and the exit status says what happened.
#
#   faults.sh FC2GPX_CLI BENCH_DATA_GENERATOR SAMPLE_GENERATOR GPX_SCHEMA
set -u
cli=$1 gen=$2 sample=$3 schema=$4
work=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1

failures=0
report() { # result case detail
  printf '%-4s %-40s %s\n' "$1" "$2" "$3"
  [ "$1" = ok ] || [ "$1" = skip ] || failures=$((failures + 1))
}
check() { # case detail condition...: ok when the condition holds
  local case_=$1 detail_=$2
  shift 2
  if "$@"; then report ok "$case_" "$detail_"; else report FAIL "$case_" "$detail_"; fi
}
valid() { xmllint --noout --schema "$schema" "$1" 2>/dev/null; }
no_temporaries() { ! ls -A "$1" | grep -q '\.part$'; }
try_mount() { # folder options
  [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o "$2" tmpfs "$1" 2>/dev/null && mounts+=("$1")
}
mode_of() { stat -c %a "$1"; }

"$gen" "$work/big" --lines-only >/dev/null || exit 1
"$gen" "$work/small" --tiny --lines-only >/dev/null || exit 1
big="$work/big/lines.shp" small="$work/small/lines.shp"
point="$work/point.geojson" # the quickest run there is
printf '%s' '{"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"Hut"},"geometry":{"type":"Point","coordinates":[7.5,46.5]}}]}' >"$point"
"$cli" -o "$work/old.gpx" "$small" 2>/dev/null || exit 1 # an earlier complete file

# 1. A folder that cannot be written.
mkdir -p "$work/ro"
if try_mount "$work/ro" ro,size=1m; then how="read-only mount"; else chmod 555 "$work/ro"; how="mode 555"; fi
"$cli" -o "$work/ro" "$small" 2>"$work/err"; status=$?
check "folder not writable ($how)" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 1 ] && grep -q "Cannot write $work/ro/gpx.gpx: " "$work/err"'

# 2. A folder named gpx.gpx where the file should go.
mkdir -p "$work/dir/gpx.gpx"
"$cli" -o "$work/dir" "$small" 2>"$work/err"; status=$?
check "gpx.gpx is a folder" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 1 ] && [ -d "$work/dir/gpx.gpx" ] && no_temporaries "$work/dir" && grep -q "Is a directory" "$work/err"'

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
check "disk full ($how)" "exit $status, earlier file kept: $(head -1 "$work/err")" \
  eval '[ $status -eq 1 ] && cmp -s "$work/old.gpx" "$work/full/gpx.gpx" && no_temporaries "$work/full" &&
        grep -qE "No space left on device|File too large" "$work/err"'

# 4. The process is killed in the middle of a long run.
mkdir -p "$work/kill"
cp "$work/old.gpx" "$work/kill/gpx.gpx"
"$cli" -o "$work/kill" "$big" 2>/dev/null &
pid=$!
sleep 0.15
kill -9 $pid 2>/dev/null
wait $pid 2>/dev/null; status=$?
left=$(ls -A "$work/kill" | grep -c '\.part$')
check "killed (SIGKILL) mid-run" "status $status, earlier file kept, $left temporary file(s) left" \
  cmp -s "$work/old.gpx" "$work/kill/gpx.gpx"
"$cli" -o "$work/kill" "$small" 2>"$work/err"; status=$?
check "next run after the kill" "exit $status, temporary files removed: $(ls -A "$work/kill")" \
  eval '[ $status -eq 0 ] && valid "$work/kill/gpx.gpx" && no_temporaries "$work/kill"'

# 5. Two runs into the same folder at once.
mkdir -p "$work/two"
"$cli" -o "$work/ref-big.gpx" "$big" 2>/dev/null
"$cli" -o "$work/ref-small.gpx" "$small" 2>/dev/null
"$cli" -o "$work/two" "$big" 2>/dev/null & a=$!
"$cli" -o "$work/two" "$small" 2>/dev/null & b=$!
wait $a; sa=$?
wait $b; sb=$?
check "two runs at once" "exit $sa and $sb, one complete file: $(ls -A "$work/two")" \
  eval '[ $sa -eq 0 ] && [ $sb -eq 0 ] && no_temporaries "$work/two" &&
        { cmp -s "$work/two/gpx.gpx" "$work/ref-big.gpx" || cmp -s "$work/two/gpx.gpx" "$work/ref-small.gpx"; }'

# 6. Streams are written into, not replaced: a FIFO, a link to it, a
# process substitution, standard output.
mkfifo "$work/fifo"
ln -s fifo "$work/to-fifo"
for target in fifo to-fifo; do
  rm -f "$work/got"
  timeout 30 cat "$work/fifo" >"$work/got" & reader=$!
  timeout 30 "$cli" -o "$work/$target" "$small" 2>"$work/err"; status=$?
  wait $reader
  check "-o $target" "exit $status, FIFO kept, $(stat -c %s "$work/got") bytes read" \
    eval '[ $status -eq 0 ] && [ -p "$work/fifo" ] && [ -L "$work/to-fifo" ] && cmp -s "$work/got" "$work/ref-small.gpx"'
done
"$cli" -o >(cat >"$work/got-substitution") "$small" 2>"$work/err"; status=$?
wait $! 2>/dev/null
check "-o >(cat > file)" "exit $status" eval '[ $status -eq 0 ] && cmp -s "$work/got-substitution" "$work/ref-small.gpx"'
"$cli" -o - "$small" >"$work/got-stdout" 2>"$work/err"; status=$?
check "-o - > file" "exit $status, $(tail -1 "$work/err")" \
  eval '[ $status -eq 0 ] && cmp -s "$work/got-stdout" "$work/ref-small.gpx" && [ ! -e "$work/-" ] &&
        grep -q "written to standard output" "$work/err"'
# A link to a regular file: the file is replaced in its own folder, the link stays.
mkdir -p "$work/linked/real"
cp "$work/old.gpx" "$work/linked/real/target.gpx"
ln -s real/target.gpx "$work/linked/link.gpx"
"$cli" -o "$work/linked/link.gpx" "$point" 2>"$work/err"; status=$?
check "-o link to a file" "exit $status" \
  eval '[ $status -eq 0 ] && [ -L "$work/linked/link.gpx" ] && grep -q "<name>Hut</name>" "$work/linked/real/target.gpx" &&
        no_temporaries "$work/linked" && no_temporaries "$work/linked/real"'
# A socket is refused.
if python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/socket" 2>/dev/null; then
  "$cli" -o "$work/socket" "$small" 2>"$work/err"; status=$?
  check "-o socket" "exit $status: $(head -1 "$work/err")" \
    eval '[ $status -eq 1 ] && [ -S "$work/socket" ] && grep -q "it is a socket, not a file" "$work/err"'
else
  report FAIL "-o socket" "cannot make a socket (python3 missing?)"
fi
# Devices under their real names, in a private mount namespace with a /dev of
# its own, so that a run that replaced them could not harm the system's.
devices() {
  mount -t tmpfs -o mode=755 tmpfs /dev || exit 3
  mknod -m 666 /dev/null c 1 3 && mknod -m 600 /dev/disk0 b 7 0 && ln -s /proc/self/fd/1 /dev/stdout || exit 3
  "$cli" -o /dev/null "$small" 2>"$work/err"; status=$?
  [ $status -eq 0 ] && [ -c /dev/null ] && [ ! -s /dev/null ] && echo "ok|-o /dev/null|exit $status, still the device" ||
    echo "FAIL|-o /dev/null|exit $status, $(ls -l /dev/null): $(head -1 "$work/err")"
  "$cli" -o /dev/stdout "$small" 2>"$work/err" | cat >"$work/got-dev-stdout"; status=${PIPESTATUS[0]}
  [ $status -eq 0 ] && [ -L /dev/stdout ] && cmp -s "$work/got-dev-stdout" "$work/ref-small.gpx" &&
    echo "ok|-o /dev/stdout into a pipe|exit $status, still a link" ||
    echo "FAIL|-o /dev/stdout into a pipe|exit $status, $(ls -l /dev/stdout): $(head -1 "$work/err")"
  "$cli" -o /dev/disk0 "$small" 2>"$work/err"; status=$?
  [ $status -eq 1 ] && [ -b /dev/disk0 ] && grep -q "it is a block device, not a file" "$work/err" &&
    echo "ok|-o block device|exit $status: $(head -1 "$work/err")" ||
    echo "FAIL|-o block device|exit $status: $(head -1 "$work/err")"
}
if [ "$(id -u)" -eq 0 ] && unshare -m --propagation private true 2>/dev/null; then
  export cli small work
  unshare -m --propagation private bash -c "$(declare -f devices); devices" >"$work/devices" 2>&1
  while IFS='|' read -r result name detail; do report "$result" "$name" "$detail"; done <"$work/devices"
  [ -s "$work/devices" ] || report FAIL "devices in a mount namespace" "no result"
else
  # The system's /dev/null through a link of ours: the link must stay.
  ln -s /dev/null "$work/null-link"
  "$cli" -o "$work/null-link" "$small" 2>"$work/err"; status=$?
  check "-o link to /dev/null" "exit $status" eval '[ $status -eq 0 ] && [ -L "$work/null-link" ]'
  report skip "device nodes" "no private mount namespace here: FIFO, socket and link cases stand in"
fi

# 7. Never an input, never a file that is not GPX: refused with exit 2,
# nothing changed.
for target in lines.shp lines.dbf table.csv; do
  rm -rf "$work/in" && mkdir -p "$work/in" && cp "$work/small"/lines.* "$work/in/"
  printf 'id;name\r\n1;Main\r\n' >"$work/in/table.csv"
  cp "$work/in/$target" "$work/before"
  "$cli" -o "$work/in/$target" "$work/in/lines.shp" 2>"$work/err"; status=$?
  check "-o $target (an input or not GPX)" "exit $status: $(head -1 "$work/err")" \
    eval '[ $status -eq 2 ] && cmp -s "$work/before" "$work/in/$target" && no_temporaries "$work/in"'
done

# 8. ".." after a symbolic link is taken as the kernel takes it.
mkdir -p "$work/a/b"
ln -s a/b "$work/s"
"$cli" -o s/../dotdot.gpx "$point" 2>"$work/err"; status=$?
check "-o s/../dotdot.gpx, s -> a/b" "exit $status" \
  eval '[ $status -eq 0 ] && valid "$work/a/dotdot.gpx" && [ ! -e "$work/dotdot.gpx" ]'

# 9. Permissions of the new file: 0666 less the umask; an own file keeps its
# bits without set-id; another user's set-id file in a sticky folder
# does not lend its bits.
mkdir -p "$work/perm"
chmod 1777 "$work/perm"
(
  umask 022
  "$cli" -o "$work/perm/new.gpx" "$point" 2>/dev/null
  cp "$work/old.gpx" "$work/perm/own.gpx" && chmod 600 "$work/perm/own.gpx"
  "$cli" -o "$work/perm/own.gpx" "$point" 2>/dev/null
  cp "$work/old.gpx" "$work/perm/own-setuid.gpx" && chmod 4755 "$work/perm/own-setuid.gpx"
  "$cli" -o "$work/perm/own-setuid.gpx" "$point" 2>/dev/null
)
modes="new $(mode_of "$work/perm/new.gpx"), own 600 -> $(mode_of "$work/perm/own.gpx"), own 4755 -> $(mode_of "$work/perm/own-setuid.gpx")"
check "new file permissions" "$modes" \
  eval '[ "$modes" = "new 644, own 600 -> 600, own 4755 -> 755" ]'
if [ "$(id -u)" -eq 0 ]; then
  cp "$work/old.gpx" "$work/perm/gpx.gpx" && chown 65534:65534 "$work/perm/gpx.gpx" && chmod 6777 "$work/perm/gpx.gpx"
  (umask 022; "$cli" -o "$work/perm" "$point" 2>/dev/null); status=$?
  got="$(stat -c '%a %u' "$work/perm/gpx.gpx")"
  check "another user's set-id file, as root" "exit $status, mode and owner now $got" \
    eval '[ $status -eq 0 ] && [ "$got" = "644 0" ]'
fi

# 10. A FIFO planted under a temporary's name does not hang the run.
mkdir -p "$work/planted"
mkfifo "$work/planted/.gpx.gpx.abcdef.part"
timeout 30 "$cli" -o "$work/planted" "$point" 2>"$work/err"; status=$?
check "planted FIFO named like a temporary" "exit $status" \
  eval '[ $status -eq 0 ] && [ -p "$work/planted/.gpx.gpx.abcdef.part" ] && valid "$work/planted/gpx.gpx"'

# 11. Six runs into one folder, 150 rounds each: every run succeeds.
mkdir -p "$work/stress"
"$cli" -o "$work/ref-point.gpx" "$point" 2>/dev/null
for r in 1 2 3 4 5 6; do
  (for i in $(seq 150); do
     "$cli" -o "$work/stress" "$point" 2>>"$work/stress-err" >/dev/null || echo "$r/$i" >>"$work/stress-failed"
   done) &
done
wait
failed=$(cat "$work/stress-failed" 2>/dev/null | wc -l)
check "6 parallel runs x 150 rounds" "$failed failed $(grep -v -e '^Conversion completed' -e 'written to' "$work/stress-err" | head -1)" \
  eval '[ $failed -eq 0 ] && cmp -s "$work/stress/gpx.gpx" "$work/ref-point.gpx" && no_temporaries "$work/stress"'

# 12. SIGINT, SIGTERM and SIGHUP mid-run: the temporary goes, the earlier
# file stays, exit status 128 + signal. The run is stopped while it writes,
# so that the signal arrives mid-run however busy the machine is.
mkdir -p "$work/sig"
for signal in INT TERM HUP; do
  cp "$work/old.gpx" "$work/sig/gpx.gpx"
  set -m # a job of its own: a background job of a script would ignore SIGINT
  "$cli" -o "$work/sig" "$big" 2>/dev/null &
  pid=$!
  set +m
  for _ in $(seq 1000); do ls -A "$work/sig" | grep -q '\.part$' && break; sleep 0.01; done
  kill -STOP $pid
  midrun=$(ls -A "$work/sig" | grep -c '\.part$')
  kill -$signal $pid
  kill -CONT $pid
  wait $pid; status=$?
  expected=$((128 + $(kill -l $signal)))
  check "SIG$signal mid-run" "exit $status (expected $expected), $midrun temporary while stopped" \
    eval '[ $midrun -eq 1 ] && [ $status -eq $expected ] && no_temporaries "$work/sig" && cmp -s "$work/old.gpx" "$work/sig/gpx.gpx"'
done

# 13. A reader that went away: messages that cannot be written change
# nothing; output that cannot be written is an error, not a silent death.
mkfifo "$work/errpipe"
exec 7<>"$work/errpipe" 8>"$work/errpipe" 7<&- # a pipe whose reader has gone
"$cli" -o "$work/closed-stderr.gpx" "$small" 2>&8; status=$?
exec 8>&-
check "stderr closed by its reader" "exit $status" \
  eval '[ $status -eq 0 ] && cmp -s "$work/closed-stderr.gpx" "$work/ref-small.gpx"'
"$cli" -o - "$big" 2>"$work/err" | head -c 1000 >/dev/null; status=${PIPESTATUS[0]}
check "-o - | head -c 1000" "exit $status: $(head -1 "$work/err")" \
  eval '[ $status -eq 1 ] && grep -q "Broken pipe" "$work/err"'

# 14. The folder is synced after the rename, so that the new name survives
# a power cut.
mkdir -p "$work/sync"
if command -v strace >/dev/null && strace -f -qq -o /dev/null true 2>/dev/null; then
  # LeakSanitizer cannot run under ptrace; the sanitizer build checks leaks
  # everywhere else.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=openat,rename,renameat,renameat2,fsync -o "$work/trace" \
    "$cli" -o "$work/sync" "$point" 2>/dev/null; status=$?
  synced=$(awk '
    /rename.*\.part".*= 0$/ { renamed = 1 }
    renamed && /openat\(.*O_DIRECTORY.*= [0-9]+$/ { fd = $NF }
    renamed && fd != "" && $0 ~ "fsync\\(" fd "\\) += 0$" { print "yes"; exit }
  ' "$work/trace")
  check "folder synced after the rename" "exit $status, synced: ${synced:-no}" \
    eval '[ $status -eq 0 ] && [ "$synced" = yes ]'
else
  report FAIL "folder synced after the rename" "strace cannot trace here"
fi

# 15. Long names: a temporary name that fits whenever the output name does.
for length in 254 255 256; do
  name=$(printf 'n%.0s' $(seq $length))
  "$cli" -o "$work/$name" "$point" 2>"$work/err"; status=$?
  if [ $length -le 255 ]; then
    check "name of $length bytes" "exit $status: $(head -1 "$work/err" | cut -c1-60)" \
      eval '[ $status -eq 0 ] && valid "$work/$name"'
  else
    check "name of $length bytes" "exit $status: ...$(head -1 "$work/err" | tail -c 20)" \
      eval '[ $status -eq 1 ] && grep -q "File name too long" "$work/err"'
  fi
done

# 16. A working folder deeper than PATH_MAX.
mkdir -p "$work/deep"
(
  cd "$work/deep" || exit 9
  level=$(printf 'd%.0s' $(seq 200))
  for _ in $(seq 25); do mkdir "$level" && cd "$level" || exit 9; done
  "$cli" -o deep.gpx "$point" 2>"$work/err" && valid deep.gpx
); status=$?
check "working folder deeper than PATH_MAX" "exit $status: $(tail -1 "$work/err" | cut -c1-60)" eval '[ $status -eq 0 ]'

# 17. Every program answers --help, and writes nothing for it.
mkdir -p "$work/help"
for program in "$cli" "$gen" "$sample"; do
  (cd "$work/help" && "$program" --help >"$work/help-out" 2>"$work/err"); status=$?
  check "$(basename "$program") --help" "exit $status, $(ls -A "$work/help" | wc -l) files made" \
    eval '[ $status -eq 0 ] && grep -qi "usage" "$work/help-out" && [ -z "$(ls -A "$work/help")" ]'
done

exit $((failures > 0))
