#!/usr/bin/env bash
# Runs the real program on the sample game: once headless (SDL's dummy drivers) and once
# in a real window under Xvfb, each closed with SIGTERM once started. Each run must end on
# its own within seconds, leave the three logs, and log no error. The Xvfb run leaves a
# screenshot in build/screenshots/, taken one second into the loading screen. Under the
# same Xvfb the display tests' window test then draws the logo, sends Alt+Enter through
# the game's message queue and draws a texture loaded before it; its screenshots
# (logo.png, loading-bar.png, after-alt-enter.png) must not be blank, the render test's
# fixed scene must match its stored picture, and the sample's moor and cottage, entered as
# the story enters them, must be drawn with their pictures (sample-moor.png,
# sample-cottage.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots="$root/build/screenshots"
mkdir -p "$shots"
failures=0

wait_for_log() {  # folder, text, seconds
  local log="$1/MervaleEntertainment/$SAVE_DIR/log.html"
  for _ in $(seq 1 $(( $3 * 10 ))); do
    if [ -f "$log" ] && grep -q "$2" "$log"; then return 0; fi
    sleep 0.1
  done
  return 1
}

not_blank() {  # picture: its pixels must vary (a blank or single-colour screen does not)
  local spread
  spread=$(identify -format '%[fx:standard_deviation]' "$1" 2>/dev/null) || { echo "no picture $1"; return 1; }
  echo "$(basename "$1"): standard deviation $spread"
  awk -v s="$spread" 'BEGIN { exit !(s > 0.03) }'
}

run_once() {  # name, extra environment...
  local name=$1; shift
  local home; home=$(mktemp -d)
  local folder="$home/MervaleEntertainment/$SAVE_DIR"
  echo "-- $name"
  (cd "$root/sample" && exec env XDG_DATA_HOME="$home" "$@" "$game" >"$home/stdout.txt" 2>&1) &
  local pid=$!
  if [ "$name" = "xvfb" ] && wait_for_log "$home" "Init Load Progress. OK." 30; then
    sleep 1
    import -display "$DISPLAY" -window root "$shots/sample-start.png" || echo "screenshot failed"
    # The logo shows one second into the start: the real program's screen is not blank.
    not_blank "$shots/sample-start.png" || { echo "$name: the start shows no logo"; failures=$((failures + 1)); }
  fi
  if ! wait_for_log "$home" "Start game \[OK\]" 30; then
    echo "$name: the game did not start"; kill -KILL $pid 2>/dev/null || true
    cat "$home/stdout.txt"; failures=$((failures + 1)); return
  fi
  sleep 2
  kill -TERM $pid
  local ended=0
  for _ in $(seq 1 100); do
    if ! kill -0 $pid 2>/dev/null; then ended=1; break; fi
    sleep 0.1
  done
  if [ $ended -eq 0 ]; then
    echo "$name: no exit within 10 s of SIGTERM"; kill -KILL $pid; failures=$((failures + 1))
  fi
  wait $pid || { echo "$name: exit code $?"; failures=$((failures + 1)); }
  for log in log.html soundlog.html videolog.html; do
    [ -s "$folder/$log" ] || { echo "$name: $log missing"; failures=$((failures + 1)); }
  done
  if grep -q 'class="error"' "$folder"/*.html 2>/dev/null; then
    echo "$name: the logs hold errors:"; grep 'class="error"' "$folder"/*.html | sed 's/<[^>]*>/ /g'
    failures=$((failures + 1))
  fi
  grep -q "WinApp. OK." "$folder/log.html" || { echo "$name: no orderly shutdown in the log"; failures=$((failures + 1)); }
  rm -rf "$home"
}

SAVE_DIR=$(sed -n 's/.*<SaveDir[^>]*Value="\([^"]*\)".*/\1/Ip' "$root/sample/DataLoc/config.xml" | head -n 1)

run_once headless SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display
export DISPLAY
run_once xvfb SDL_AUDIODRIVER=dummy DISPLAY="$display"

echo "-- xvfb window test"
tests_bin="$(dirname "$game")/tests/test_display"
rm -f "$shots/logo.png" "$shots/loading-bar.png" "$shots/after-alt-enter.png"
if [ ! -x "$tests_bin" ]; then
  echo "xvfb window test: no $tests_bin"; failures=$((failures + 1))
elif ! (cd "$root" && DISPLAY="$display" BRACKENMOOR_SHOT_DIR="$shots" SDL_AUDIODRIVER=dummy \
        "$tests_bin" --gtest_filter='XvfbDisplay*' >"$shots/xvfb-test.txt" 2>&1); then
  echo "xvfb window test failed:"; cat "$shots/xvfb-test.txt"; failures=$((failures + 1))
elif grep -q "SKIPPED \]" "$shots/xvfb-test.txt"; then
  echo "xvfb window test skipped:"; grep -A2 "Skipped" "$shots/xvfb-test.txt"; failures=$((failures + 1))
else
  for shot in logo.png loading-bar.png after-alt-enter.png; do
    not_blank "$shots/$shot" || { echo "xvfb window test: $shot is blank"; failures=$((failures + 1)); }
  done
fi
echo "-- xvfb render test"
render_bin="$(dirname "$game")/tests/test_render"
if [ ! -x "$render_bin" ]; then
  echo "xvfb render test: no $render_bin"; failures=$((failures + 1))
elif ! (cd "$root" && DISPLAY="$display" SDL_AUDIODRIVER=dummy \
        "$render_bin" --gtest_filter='RenderScreenshotTest.*' >"$shots/render-test.txt" 2>&1); then
  echo "xvfb render test failed:"; cat "$shots/render-test.txt"; failures=$((failures + 1))
elif grep -q "SKIPPED \]" "$shots/render-test.txt"; then
  echo "xvfb render test skipped:"; grep -A2 "Skipped" "$shots/render-test.txt"; failures=$((failures + 1))
fi
echo "-- xvfb sample scenes"
e2e_bin="$(dirname "$game")/tests/test_e2e"
rm -f "$shots/sample-moor.png" "$shots/sample-moor-panel.png" "$shots/sample-cottage.png"
if [ ! -x "$e2e_bin" ]; then
  echo "xvfb sample scenes: no $e2e_bin"; failures=$((failures + 1))
elif ! (cd "$root" && DISPLAY="$display" BRACKENMOOR_SHOT_DIR="$shots" SDL_AUDIODRIVER=dummy \
        "$e2e_bin" --gtest_filter='SampleScreenshot.*' >"$shots/sample-scenes-test.txt" 2>&1); then
  echo "xvfb sample scenes failed:"; cat "$shots/sample-scenes-test.txt"; failures=$((failures + 1))
elif grep -q "SKIPPED \]" "$shots/sample-scenes-test.txt"; then
  echo "xvfb sample scenes skipped:"; grep -A2 "Skipped" "$shots/sample-scenes-test.txt"; failures=$((failures + 1))
else
  for shot in sample-moor.png sample-moor-panel.png sample-cottage.png; do
    not_blank "$shots/$shot" || { echo "xvfb sample scenes: $shot is blank"; failures=$((failures + 1)); }
  done
fi
kill $xvfb 2>/dev/null || true
wait $xvfb 2>/dev/null || true

if [ $failures -ne 0 ]; then
  echo "smoke: $failures failures"; exit 1
fi
echo "smoke: 5 passed, 0 failed"
