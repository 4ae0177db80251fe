#!/usr/bin/env bash
# Exit and the close box while a run shows its progress, in the real program
# on an X server with a window manager (see with-x-server.sh): the run is
# cancelled, the earlier gpx.gpx stays as it was, and the program ends.
# Other clicks on the window meanwhile do nothing.
#
#   with-x-server.sh exit-during-run.sh FC2GPX HUGE_LINES_MAKER
set -u
app=$1 make=$2
work=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
report() { # result case detail
  printf '%-4s %-44s %s\n' "$1" "$2" "$3"
  [ "$1" = ok ] || failures=$((failures + 1))
}

caption='^Convert Featureclass to GPX$'
# Windows of the program with the window's caption: the window, and the
# progress dialog once it shows.
windows() { xdotool search --onlyvisible --name "$caption" 2>/dev/null; }
wait_for() { # seconds condition...
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
two_windows() { [ "$(windows | wc -l)" -ge 2 ]; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
# Where a window's client area is on the screen: X Y WIDTH HEIGHT.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                           /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
# Clicks a point of the window's client area given from its right edge.
click_from_right() { # window x-from-right y
  local x y w h
  read -r x y w h <<<"$(geometry "$1")"
  xdotool mousemove --sync $((x + w - $2)) $((y + $3)) click 1
}
# The column of buttons ends 14 pixels from the window's right edge.
click_button() { # window name
  case $2 in
    Add) y=32 ;; Clear) y=112 ;; Exit) y=152 ;; "Create GPX") y=192 ;;
  esac
  click_from_right "$1" 34 "$y"
}
# The close box of the window's frame, at the right end of its title bar.
click_close_box() { # window
  local x y w h left right top
  read -r x y w h <<<"$(geometry "$1")"
  IFS=', ' read -r left right top _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')"
  xdotool mousemove --sync $((x + w + right - top / 2)) $((y - top / 2)) click 1
}

# Zigzags, whose every vertex is written: a run of many seconds.
"$make" "$work/huge.gpkg" 32 250000 20 || exit 1
mkdir -p "$work/out" "$work/config/fc2gpx"
# The window's output folder, as a session before this one left it.
printf '[General]\noutputFolder=%s\n' "$work/out" >"$work/config/fc2gpx/fc2gpx.conf"

for how in Exit "close box"; do
  printf 'earlier' >"$work/out/gpx.gpx"
  XDG_CONFIG_HOME="$work/config" "$app" "$work/huge.gpkg" >"$work/log" 2>&1 &
  app_pid=$!
  if ! wait_for 60 eval '[ "$(windows | wc -l)" -eq 1 ]'; then
    report FAIL "$how: window" "did not show"
    continue
  fi
  main=$(windows)
  click_button "$main" "Create GPX"
  if ! wait_for 60 two_windows; then
    report FAIL "$how: progress" "no progress dialog: $(cat "$work/out/gpx.gpx" | head -c 40)"
    kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=
    continue
  fi
  # Add, Clear and Create GPX again: nothing happens.
  for other in Add Clear "Create GPX"; do click_button "$main" "$other"; done
  sleep 0.5
  asked=$(xdotool search --onlyvisible --name 'Select Featureclass to convert' 2>/dev/null | wc -l)
  if [ "$how" = Exit ]; then click_button "$main" Exit; else click_close_box "$main"; fi
  if wait_for 60 ended; then
    wait "$app_pid"; status=$?
  else
    status="still running"
    kill "$app_pid"; wait "$app_pid" 2>/dev/null
  fi
  app_pid=
  kept=$(cat "$work/out/gpx.gpx")
  left=$(ls -A "$work/out" | grep -vc '^gpx\.gpx$')
  detail="status $status, gpx.gpx '$(head -c 40 <<<"$kept")', $left other file(s), $asked catalog dialog(s)"
  if [ "$status" = 0 ] && [ "$kept" = earlier ] && [ "$left" -eq 0 ] && [ "$asked" -eq 0 ]; then
    report ok "$how during a run" "$detail"
  else
    report FAIL "$how during a run" "$detail"
    cat "$work/log"
  fi
done

[ $failures -eq 0 ]
