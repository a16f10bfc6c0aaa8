#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds, several at a time. Each starts
# from its committed corpus (fuzz/corpus/<target>/) and the sample's own files that
# fuzz/seeds.txt lists, taken from the sample folder the fuzz build assembled.
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Copies the listed sample files of one target into its corpus folder.
sample_seeds() {  # target name (without fuzz_), corpus folder
  local target=$1 corpus=$2 name paths seed i=0 part path seeds parts
  [ -d "$build/sample" ] || { echo "run-fuzzers: no $build/sample" >&2; return 1; }
  while read -r name paths; do
    [ "$name" = "$target" ] || continue
    read -ra seeds <<<"$paths"
    for seed in "${seeds[@]}"; do
      i=$((i + 1))
      if [[ $seed == *"|"* ]]; then
        local out="$corpus/sample-$i" first=1
        : >"$out"
        IFS='|' read -ra parts <<<"$seed"
        for part in "${parts[@]}"; do
          [ $first -eq 1 ] || printf '\0' >>"$out"
          first=0
          cat "$build/sample/$part" >>"$out"
        done
      else
        for path in $build/sample/$seed; do
          if [ -f "$path" ]; then cp "$path" "$corpus/sample-$i-$(basename "$path")"; fi
        done
      fi
    done
  done < <(grep -v '^\s*#' "$root/fuzz/seeds.txt")
}
status=0
pids=()
names=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus_seed="$root/fuzz/corpus/${name#fuzz_}"
  corpus="$work/$name"
  mkdir -p "$corpus"
  [ -d "$corpus_seed" ] && cp -r "$corpus_seed"/. "$corpus"/ 2>/dev/null || true
  sample_seeds "${name#fuzz_}" "$corpus"
  (cd "$work" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      "$corpus" >"$work/$name.log" 2>&1) &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: ok"
  else
    echo "fuzz ${names[$i]}: FAILED"; tail -n 40 "$work/${names[$i]}.log"; status=1
  fi
done
exit $status
