#!/usr/bin/env bash
# Damages every file of a game folder in turn (cut in half, its first 64 bytes garbled,
# emptied) and runs the real program on each copy, headless: a start that succeeds is
# closed with SIGTERM. Each run must end (no hang) and, when it logs any warning or error,
# one of them must name the damaged file. Prints one line per finding and a summary; the
# exit code is 1 when a run hung or refused a file without naming it. "unnoticed" runs
# logged nothing: the file is not read by the start, or its damage changes nothing it reads.
# SWEEP_RESULTS=file keeps the line of every run.
#   scripts/damaged-sweep.sh build/release/brackenmoor build/release/sample [parallel runs]
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sample=$(cd "$2" && pwd)
jobs=${3:-8}
work=$(mktemp -d "${TMPDIR:-/tmp}/brackenmoor-sweep.XXXXXX")
trap 'rm -rf "$work"' EXIT

run_case() {  # relative file, damage
  local file=$1 damage=$2 program=$3 sample=$4 work=$5
  local id; id=$(printf '%s-%s' "$file" "$damage" | tr -c 'A-Za-z0-9._-' '_')
  local dir="$work/$id"
  mkdir -p "$dir/home"
  cp -r "$sample" "$dir/game"
  local target="$dir/game/$file"
  case $damage in
    cut) head -c $(( $(stat -c %s "$target") / 2 )) "$target" >"$dir/damaged" ;;
    garbled) python3 -c 'import sys; d=bytearray(open(sys.argv[1],"rb").read()); d[:64]=bytes(b^0x5A for b in d[:64]); open(sys.argv[2],"wb").write(d)' "$target" "$dir/damaged" ;;
    empty) : >"$dir/damaged" ;;
  esac
  mv "$dir/damaged" "$target"
  (cd "$dir/game" && exec env XDG_DATA_HOME="$dir/home" HOME="$dir/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     "$program" >"$dir/out.txt" 2>&1) &
  local pid=$! logs="$dir/home/MervaleEntertainment/Brackenmoor" verdict="" over=0
  # Until the start is over (started, or the program ended on its own): at most 60 s.
  for _ in $(seq 1 600); do
    if ! kill -0 $pid 2>/dev/null; then over=1; break; fi
    if grep -qs "Start game \[OK\]" "$logs/log.html"; then over=1; sleep 0.5; break; fi
    sleep 0.1
  done
  [ $over -eq 1 ] || verdict="HANG"
  kill -TERM $pid 2>/dev/null || true
  local ended=0
  for _ in $(seq 1 100); do
    if ! kill -0 $pid 2>/dev/null; then ended=1; break; fi
    sleep 0.1
  done
  if [ $ended -eq 0 ]; then
    kill -KILL $pid 2>/dev/null || true
    verdict="HANG"
  fi
  wait $pid 2>/dev/null || true
  local base; base=$(basename "$file" | tr 'A-Z' 'a-z')
  local rows; rows=$(cat "$logs"/*.html "$dir/home/MervaleEntertainment/log.html" 2>/dev/null |
    grep -E 'class="(error|warning)"' | tr 'A-Z' 'a-z' || true)
  if [ -z "$verdict" ]; then
    if [ -z "$rows" ]; then verdict="unnoticed"
    elif grep -qF -- "$base" <<<"$rows"; then verdict="named"
    else verdict="UNNAMED"
    fi
  fi
  echo "$verdict $damage $file"
  [ "$verdict" = "UNNAMED" ] && sed 's/<[^>]*>/ /g' <<<"$rows" | head -3 | sed 's/^/    /'
  rm -rf "$dir"
}
export -f run_case

(cd "$sample" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
  for d in cut garbled empty; do printf '%s\0%s\0' "$f" "$d"; done
done | xargs -0 -n 2 -P "$jobs" bash -c 'run_case "$4" "$5" "$1" "$2" "$3"' _ "$program" "$sample" "$work" \
  >"$work/results.txt" 2>/dev/null || true
# (xargs puts the case's file and damage after the fixed arguments.)
sort -k3 "$work/results.txt" | grep -v '^    ' | grep -E '^(HANG|UNNAMED)' || true
echo "== $(grep -c . "$work/results.txt" | tr -d ' ') lines; by verdict:"
grep -v '^    ' "$work/results.txt" | awk '{print $1}' | sort | uniq -c
grep -A3 '^UNNAMED' "$work/results.txt" || true
if [ -n "${SWEEP_RESULTS:-}" ]; then grep -v '^    ' "$work/results.txt" | sort -k3 >"$SWEEP_RESULTS"; fi
! grep -qE '^(HANG|UNNAMED)' "$work/results.txt"
