#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) with a window manager
# (openbox), as a desktop would show the program: modality, the close box,
# focus and fonts behave as they do for users. Both are stopped when the
# command ends; its exit status is the script's.
#
#   with-x-server.sh COMMAND [ARG...]
set -u
work=$(mktemp -d)
xvfb=
wm=
cleanup() {
  stop_servers
  rm -rf "$work"
}
trap cleanup EXIT

stop_servers() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  wm=
  xvfb=
}

# Xvfb picks a free display and writes its number, a whole line, to the
# descriptor given; then the server must answer and the window manager be
# up. Without -noreset the server starts over whenever its last client
# leaves, and a client connecting just then (the window manager, after a
# check of ours) is refused; a start that fails all the same is tried again.
start_servers() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ "$(wc -l <"$work/display" 2>/dev/null || echo 0)" -ge 1 ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  [ "$(wc -l <"$work/display" 2>/dev/null || echo 0)" -ge 1 ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -1 "$work/display")"
  for _ in $(seq 50); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
  done
  xprop -root >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY does not answer" >&2; return 1; }

  # The window manager, with its default configuration, not the user's.
  HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || { cat "$work/openbox.log" >&2; return 1; }
    sleep 0.1
  done
  echo "openbox did not start" >&2
  return 1
}

started=
for attempt in 1 2 3; do
  if start_servers; then
    started=yes
    break
  fi
  stop_servers
  sleep 0.5
done
[ -n "$started" ] || exit 1

export QT_QPA_PLATFORM=xcb
"$@"
status=$?
exit $status
