#!/usr/bin/env bash
# Loading a text file as the viewer holds it, against the memchr floor:
# time (hyperfine) and peak memory (/usr/bin/time -v), side by side.
# Usage: bench/text_load.sh BUILD_DIR [WORK_DIR]   (BUILD_DIR with -DQZ_BENCH=ON)
set -euo pipefail
build=${1:?build directory}
work=${2:-/tmp/qz-bench}
mkdir -p "$work"
for lines in 1000000 10000000; do
  file="$work/text-$lines.txt"
  [ -e "$file" ] || "$build/bench/make_text_file" "$lines" "$file"
  size=$(stat -c %s "$file")
  echo "== $lines lines, $size bytes"
  cat "$file" >/dev/null  # both read from the page cache
  hyperfine -N --warmup 2 --runs 10 \
    "$build/bench/text_load $file" "$build/bench/text_load_floor $file"
  for prog in text_load text_load_floor; do
    kb=$(/usr/bin/time -v "$build/bench/$prog" "$file" 2>&1 >/dev/null |
      awk '/Maximum resident/ {print $6}')
    awk -v p="$prog" -v kb="$kb" -v size="$size" 'BEGIN {
      printf "%-16s peak %8.1f MB = %.3f x file size\n", p, kb / 1024, kb * 1024 / size }'
  done
done
