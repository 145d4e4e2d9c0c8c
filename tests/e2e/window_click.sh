#!/usr/bin/env bash
# End-to-end: clicks on the controls gallery in a real window on an X server (Xvfb), each press
# and release arriving in one event batch. The game is stopped while xdotool sends the press and
# the release, so its next poll takes both at once. Each click must count once: the InputButton's
# key goes down once and up once, and the engine's button counts one click. Then the InputButton
# is pressed and the mouse let go outside the window: that too must release it.
#
#   window_click.sh PATH_TO_TESSEL      exits 77 (skipped) when Xvfb or xdotool is missing
set -euo pipefail
game=$1
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config" # the game's settings stay out of the user's ~/.config
xvfb=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill -CONT "$pid" 2>/dev/null && kill "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display of its own: Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

"$game" --controls --print-readouts --size 1280x720 >"$work/out" 2>"$work/err" &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^Tessel$' | head -n 1)
[ -n "$window" ] || { echo "no game window:"; cat "$work/err"; exit 1; }
sleep 0.3 # a few frames first

# Window points from the top-left corner: the gallery's InputButton is at (100, 120), its engine
# button "Click" at (280, 120).
click() {
  kill -STOP "$pid"
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 mouseup 1
  sleep 0.1
  kill -CONT "$pid"
  sleep 0.3
}
click 100 120
click 280 120
xdotool mousemove --window "$window" 100 120 mousedown 1
sleep 0.2
xdotool mousemove 1550 850 # the screen is larger than the window
sleep 0.2
xdotool mouseup 1
sleep 0.5

kill -TERM "$pid" # SDL turns it into a quit request; the game prints its readouts and ends
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
wait "$pid" || { echo "the game failed:"; cat "$work/err"; exit 1; }
pid=""

status=0
for line in "Button: —  ↓2 ↑2" "Clicks: 1"; do
  if ! grep -qxF "$line" "$work/out"; then
    echo "expected the line \"$line\" in the game's readouts"
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "readouts:"
  cat "$work/out"
fi
exit "$status"
