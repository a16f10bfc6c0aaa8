#!/usr/bin/env bash
# Runs the real program on the sample game: once headless (SDL's dummy drivers) and once
# in a real window under Xvfb, each closed with SIGTERM once started; given a second program
# (the ASan + UBSan build), that one runs under the same Xvfb too, with LeakSanitizer on and
# only the system libraries' own leaks suppressed (scripts/lsan-system.supp). Each run must
# end on its own within seconds with exit code 0, leave the three logs, and log no error.
# Each program plays the sample folder its build assembled (sample/ beside the program).
# The Xvfb run leaves a screenshot in build/screenshots/ of the start, taken once the logo
# shows; the headless run must reach the main menu. Then a player's way through the program
# with real X input (xdotool): the main menu (sample-main-menu.png), a new player, the
# story, the pause menu, back and quit with the confirmation; and a second run closed during
# play, which saves and ends without asking. Under the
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
  if [ "$name" = "xvfb" ] && wait_for_log "$home" "Init Load Progress. OK." 120; then
    # The display is looked at until the logo shows (the real program's screen is not blank),
    # however long a loaded machine takes to draw it.
    local shown=0
    for _ in $(seq 1 120); do
      import -display "$DISPLAY" -window root "$shots/sample-start.png" 2>/dev/null &&
        not_blank "$shots/sample-start.png" >/dev/null && { shown=1; break; }
      sleep 0.25
    done
    [ $shown -eq 1 ] || { echo "$name: the start shows no logo"; failures=$((failures + 1)); }
  fi
  if ! wait_for_log "$home" "Start game \[OK\]" 180; then
    echo "$name: the game did not start"; kill -KILL $pid 2>/dev/null || true
    cat "$home/stdout.txt"; failures=$((failures + 1)); return
  fi
  # Headless, the start reaches the main menu before it is ended.
  if [ "$name" = "headless" ] && ! wait_for_log "$home" "Main menu: the start screen" 180; then
    echo "$name: no main menu"; failures=$((failures + 1))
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

# A player's way through the real program under Xvfb with real X input: the main menu, a
# new player typed in, the story started, the pause menu, back to the main menu, and quit
# through the main menu's Quit and its confirmation; then a second run that closes the
# window during play. Clicks are at the menu's design positions (1024 x 768, the origin at
# the top left) scaled to the window, whose interface fills its height, centred.
click_design() {  # window, x, y (design space)
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local px py
  px=$(awk -v x="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { printf "%d", w / 2 + (x - 512) * h / 768 }')
  py=$(awk -v y="$3" -v h="$HEIGHT" 'BEGIN { printf "%d", h / 2 + (y - 384) * h / 768 }')
  xdotool mousemove --window "$1" "$px" "$py"
  sleep 0.3
  xdotool click 1
}

bright_at() {  # picture, x, y (design space), window height and width: the mean brightness around it
  local px py
  px=$(awk -v x="$2" -v w="$5" -v h="$4" 'BEGIN { printf "%d", w / 2 + (x - 512) * h / 768 - 20 }')
  py=$(awk -v y="$3" -v h="$4" 'BEGIN { printf "%d", h / 2 + (y - 384) * h / 768 - 20 }')
  convert "$1" -crop "40x40+$px+$py" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null
}

# Waits until the log holds the text at least count times; the game may run slowly on a
# loaded machine (software GL), so every wait is for what the game logs, with a generous limit.
wait_count() {  # log, text, count, seconds
  for _ in $(seq 1 $(( $4 * 10 ))); do
    [ "$(grep -c "$2" "$1" 2>/dev/null || true)" -ge "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

game_window() {  # pid
  local window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --pid "$1" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}

# From the start screen to the main menu with its buttons in place: the start screen is
# clicked until the intro starts; with a player a second click skips the intro.
to_main_menu() {  # log, window, skip
  wait_count "$1" "Main menu: the start screen" 1 300 || return 1
  for _ in $(seq 1 60); do
    click_design "$2" 512 384
    wait_count "$1" "Main menu: the intro starts" 1 5 && break
  done
  if [ "$3" = skip ]; then
    sleep 0.5
    click_design "$2" 512 384
  fi
  wait_count "$1" "Main menu: the buttons are in place" 1 600
}

play_through() {
  local home; home=$(mktemp -d)
  local folder="$home/MervaleEntertainment/$SAVE_DIR"
  local log="$folder/log.html"
  local program="$game"
  echo "-- xvfb play-through"
  (cd "$(dirname "$program")/sample" && exec env XDG_DATA_HOME="$home" SDL_AUDIODRIVER=dummy DISPLAY="$display" \
     "$program" >"$home/stdout.txt" 2>&1) &
  local pid=$!
  local ok=1
  fail() { echo "play-through: $1"; failures=$((failures + 1)); ok=0; }
  local window; window=$(game_window $pid)
  [ -n "$window" ] || fail "no window"
  if [ $ok -eq 1 ]; then
    to_main_menu "$log" "$window" noskip || fail "the start did not reach the main menu"
  fi
  if [ $ok -eq 1 ]; then
    import -display "$display" -window root "$shots/sample-main-menu.png"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The menu's board behind the buttons is light against the dusk.
    local board
    board=$(bright_at "$shots/sample-main-menu.png" 812 330 "$HEIGHT" "$WIDTH")
    echo "main menu board brightness: $board"
    awk -v b="${board:-0}" 'BEGIN { exit !(b > 0.5) }' || fail "the screenshot shows no main menu"
    click_design "$window" 812 380  # Play, without a player: the name entry
    wait_count "$log" 'UserNameMenu.xml is open' 1 120 || fail "Play opened no name entry"
    # The default name is taken back a key at a time (one key a frame: a slow frame of
    # software GL must not swallow presses).
    for _ in $(seq 1 12); do xdotool key --window "$window" BackSpace; sleep 1; done
    xdotool type --window "$window" --delay 80 "Heather"
    sleep 0.5
    xdotool key --window "$window" Return
    wait_count "$log" "Play: Heather starts at step" 1 120 || fail "the story did not start"
    grep -o 'Play: Heather starts at step [^.<]*' "$log" | head -n 1 || true
  fi
  if [ $ok -eq 1 ]; then
    # A new game asks for the difficulty first: Casual.
    wait_count "$log" 'SelectDifficultyMenu.xml is open' 1 300 || fail "the new game asked for no difficulty"
    click_design "$window" 392 454
    # Esc pauses once the first scene takes input.
    for _ in $(seq 1 20); do
      xdotool key --window "$window" Escape
      wait_count "$log" 'EscMenu.xml is open' 1 30 && break
    done
    wait_count "$log" 'EscMenu.xml is open' 1 1 || fail "Esc opened no pause menu"
    import -display "$display" -window root "$shots/sample-play-pause.png"
    click_design "$window" 516 470  # the pause menu's Exit to the main menu
    wait_count "$log" 'Main menu\.' 2 300 || fail "the pause menu did not lead back to the main menu"
  fi
  if [ $ok -eq 1 ]; then
    sleep 1
    click_design "$window" 812 560  # Quit
    wait_count "$log" 'ExitMenu.xml is open' 1 120 || fail "Quit asked nothing"
    import -display "$display" -window root "$shots/sample-quit-confirm.png"
    click_design "$window" 396 450  # Yes
  fi
  local ended=0
  for _ in $(seq 1 3000); do kill -0 $pid 2>/dev/null || { ended=1; break; }; sleep 0.1; done
  [ $ended -eq 1 ] || { fail "Yes did not end the game"; kill -KILL $pid; }
  local status=0
  wait $pid || status=$?
  [ $status -eq 0 ] || fail "exit code $status"
  if grep -q 'class="error"' "$folder"/*.html 2>/dev/null; then
    fail "errors logged:"; grep 'class="error"' "$folder"/*.html | sed 's/<[^>]*>/ /g'
  fi
  [ -s "$folder/Users/Heather.dat" ] || fail "no profile on disk"

  # The second run: the player continues; the window is closed during play.
  echo "-- xvfb play-through, closing the window"
  (cd "$(dirname "$program")/sample" && exec env XDG_DATA_HOME="$home" SDL_AUDIODRIVER=dummy DISPLAY="$display" \
     "$program" >"$home/stdout2.txt" 2>&1) &
  pid=$!
  window=$(game_window $pid)
  if [ -n "$window" ] && to_main_menu "$log" "$window" skip; then
    click_design "$window" 812 380  # Play
    wait_count "$log" "Play: Heather starts at step" 1 120 || fail "the second run did not continue the story"
    python3 "$root/scripts/xclose.py" "$window"
  else
    fail "the second run reached no main menu"
  fi
  ended=0
  for _ in $(seq 1 3000); do kill -0 $pid 2>/dev/null || { ended=1; break; }; sleep 0.1; done
  [ $ended -eq 1 ] || { fail "closing the window did not end the game"; kill -KILL $pid; }
  status=0
  wait $pid || status=$?
  [ $status -eq 0 ] || fail "second run: exit code $status"
  if grep -q 'class="error"' "$folder"/*.html 2>/dev/null; then
    fail "second run: errors logged:"; grep 'class="error"' "$folder"/*.html | sed 's/<[^>]*>/ /g'
  fi
  grep -q 'ExitMenu.xml is open' "$log" && fail "the window's close asked for confirmation"
  if [ $ok -eq 1 ]; then echo "play-through: passed"; fi
  rm -rf "$home"
}
play_through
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

# A test program's window suites on the display: it must exist, pass and skip nothing, and
# each picture it was to make must show something.
window_suites() {  # title, program, filter, pictures (names in the screenshot folder, or globs)...
  local title=$1 program=$2 filter=$3; shift 3
  local out; out="$shots/$(echo "$title" | tr ' ' '-').txt"
  echo "-- $title"
  for shot in "$@"; do rm -f "$shots"/$shot; done
  if [ ! -x "$program" ]; then
    echo "$title: no $program"; failures=$((failures + 1))
  elif ! (cd "$root" && DISPLAY="$display" BRACKENMOOR_SHOT_DIR="$shots" SDL_AUDIODRIVER=dummy \
          "$program" --gtest_filter="$filter" >"$out" 2>&1); then
    echo "$title failed:"; cat "$out"; failures=$((failures + 1))
  elif grep -q "SKIPPED \]" "$out"; then
    echo "$title skipped:"; grep -A2 "Skipped" "$out"; failures=$((failures + 1))
  else
    for shot in "$@"; do
      for picture in "$shots"/$shot; do
        [ -e "$picture" ] || { echo "$title: no $(basename "$picture")"; failures=$((failures + 1)); continue; }
        not_blank "$picture" || { echo "$title: $(basename "$picture") is blank"; failures=$((failures + 1)); }
      done
    done
  fi
}
tests_dir="$(dirname "$game")/tests"
window_suites "xvfb window test" "$tests_dir/test_display" 'XvfbDisplay*' logo.png loading-bar.png after-alt-enter.png
window_suites "xvfb render test" "$tests_dir/test_render" 'RenderScreenshotTest.*'
window_suites "xvfb sample scenes" "$tests_dir/test_e2e" 'SampleScreenshot.*' \
  sample-moor.png sample-moor-panel.png sample-cottage.png sample-cottage-kettle.png sample-stones.png sample-pause-menu.png \
  sample-quit.png sample-difficulty.png sample-tip.png sample-options.png sample-credits.png sample-credits-2.png \
  sample-more-games.png sample-no-sound.png sample-dialog.png sample-cutscene.png sample-diary.png sample-map.png
# Each mini-game's scene at its start (the test suites MiniGameScreenshot*), one picture a game:
# the halls' pictures named, and any other the suites make.
window_suites "xvfb mini-games" "$tests_dir/test_e2e" 'MiniGameScreenshot*' \
  minigame-Back_10_MG.png minigame-Back_10_MG2.png minigame-Back_10_reg_1.png \
  minigame-Back_11_MG.png minigame-Back_12_reg_2.png minigame-Back_14_MG.png minigame-Back_16.png \
  minigame-Back_1_1.png minigame-Back_22MG11.png minigame-Back_23MG16.png \
  minigame-Back_24_reg_1.png minigame-Back_25_MG13.png minigame-Back_27_MG14.png \
  minigame-Back_27_MG17.png minigame-Back_29_MG18.png minigame-Back_30_MG20.png \
  minigame-Back_32_MG21.png minigame-Back_33.png minigame-Back_36_MG.png minigame-Back_38_MG.png \
  minigame-Back_38_MG22.png minigame-Back_39_MG24.png minigame-Back_3_MG3.png \
  minigame-Back_40_MG25.png minigame-Back_40_reg_1.png minigame-Back_44MG4.png \
  minigame-Back_47_MG.png minigame-Back_4_MG.png minigame-Back_5.png minigame-Back_50_MG.png \
  minigame-Back_51.png minigame-Back_52_MG.png minigame-Back_55_MG.png minigame-Back_56.png \
  minigame-Back_9_MG.png minigame-Back_9_reg_1.png minigame-Back_Hall_2.png \
  minigame-Back_Hall_3.png minigame-Back_Hall_7.png minigame-MG_Puzzles_100.png \
  'minigame-*.png'
kill $xvfb 2>/dev/null || true
wait $xvfb 2>/dev/null || true

if [ $failures -ne 0 ]; then
  echo "smoke: $failures failures"; exit 1
fi
runs=7
if [ -n "$sanitized" ]; then runs=8; fi
echo "smoke: $runs passed, 0 failed"
