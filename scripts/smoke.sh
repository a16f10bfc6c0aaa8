#!/usr/bin/env bash
# Runs the real program on the sample game: once headless (SDL's dummy drivers) and once
# in a real window under Xvfb, each closed with SIGTERM once started; given a second program
# (the ASan + UBSan build), that one runs under the same Xvfb too, with LeakSanitizer on and
# only the system libraries' own leaks suppressed (scripts/lsan-system.supp). Each run must
# end on its own within seconds with exit code 0, leave the three logs, and log no error.
# Each program plays the sample folder its build assembled (sample/ beside the program).
# The Xvfb run leaves a screenshot in build/screenshots/, taken one second into the loading
# screen. Under the
# same Xvfb the display tests' window test then draws the logo, sends Alt+Enter through
# the game's message queue and draws a texture loaded before it; its screenshots
# (logo.png, loading-bar.png, after-alt-enter.png) must not be blank, the render test's
# fixed scene must match its stored picture, and the sample's moor and cottage, entered as
# the story enters them, must be drawn with their pictures (sample-moor.png,
# sample-cottage.png), as must the diary and the location map opened from the panel
# (sample-diary.png, sample-map.png).
# Usage: scripts/smoke.sh <release program> [<sanitizer program>]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sanitized=""
if [ $# -ge 2 ]; then sanitized=$(cd "$(dirname "$2")" && pwd)/$(basename "$2"); fi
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

run_once() {  # name, program, extra environment...
  local name=$1 program=$2; shift 2
  local home; home=$(mktemp -d)
  local folder="$home/MervaleEntertainment/$SAVE_DIR"
  echo "-- $name"
  (cd "$(dirname "$program")/sample" && exec env XDG_DATA_HOME="$home" "$@" "$program" >"$home/stdout.txt" 2>&1) &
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
  local status=0
  wait $pid || status=$?
  if [ $status -ne 0 ]; then
    echo "$name: exit code $status"; tail -n 60 "$home/stdout.txt"; failures=$((failures + 1))
  fi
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

run_once headless "$game" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The first display number that is free (no lock file, no socket), waited for by its socket;
# should another server take the number first, Xvfb exits and the next number is tried.
xvfb=""
for n in $(seq 90 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 1 100); do
    [ -S "/tmp/.X11-unix/X$n" ] && break
    kill -0 $xvfb 2>/dev/null || break
    sleep 0.1
  done
  if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 $xvfb 2>/dev/null; then display=":$n"; break; fi
  kill $xvfb 2>/dev/null || true
  wait $xvfb 2>/dev/null || true
  xvfb=""
done
if [ -z "$xvfb" ]; then echo "smoke: no Xvfb display could be started"; exit 1; fi
trap 'kill $xvfb 2>/dev/null || true' EXIT
DISPLAY=$display
export DISPLAY
run_once xvfb "$game" SDL_AUDIODRIVER=dummy DISPLAY="$display"
if [ -n "$sanitized" ]; then
  # Mesa's software GL driver is unloaded with the GL context, before LeakSanitizer looks, and
  # the blocks it still holds then have no roots: preloaded, it stays, and its data is reached.
  keep=()
  dri=$(ls /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
  if [ -n "$dri" ]; then keep=(LD_PRELOAD="$dri"); fi
  run_once xvfb-sanitizers "$sanitized" SDL_AUDIODRIVER=dummy DISPLAY="$display" "${keep[@]}" \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan-system.supp:print_suppressions=0"
fi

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
rm -f "$shots/sample-moor.png" "$shots/sample-moor-panel.png" "$shots/sample-cottage.png" "$shots/sample-stones.png" \
  "$shots/sample-pause-menu.png" "$shots/sample-quit.png" "$shots/sample-difficulty.png" "$shots/sample-tip.png" \
  "$shots/sample-diary.png" "$shots/sample-map.png"
if [ ! -x "$e2e_bin" ]; then
  echo "xvfb sample scenes: no $e2e_bin"; failures=$((failures + 1))
elif ! (cd "$root" && DISPLAY="$display" BRACKENMOOR_SHOT_DIR="$shots" SDL_AUDIODRIVER=dummy \
        "$e2e_bin" --gtest_filter='SampleScreenshot.*' >"$shots/sample-scenes-test.txt" 2>&1); then
  echo "xvfb sample scenes failed:"; cat "$shots/sample-scenes-test.txt"; failures=$((failures + 1))
elif grep -q "SKIPPED \]" "$shots/sample-scenes-test.txt"; then
  echo "xvfb sample scenes skipped:"; grep -A2 "Skipped" "$shots/sample-scenes-test.txt"; failures=$((failures + 1))
else
  for shot in sample-moor.png sample-moor-panel.png sample-cottage.png sample-stones.png sample-pause-menu.png \
      sample-quit.png sample-difficulty.png sample-tip.png sample-diary.png sample-map.png; do
    not_blank "$shots/$shot" || { echo "xvfb sample scenes: $shot is blank"; failures=$((failures + 1)); }
  done
fi
kill $xvfb 2>/dev/null || true
wait $xvfb 2>/dev/null || true

if [ $failures -ne 0 ]; then
  echo "smoke: $failures failures"; exit 1
fi
runs=5
if [ -n "$sanitized" ]; then runs=6; fi
echo "smoke: $runs passed, 0 failed"
