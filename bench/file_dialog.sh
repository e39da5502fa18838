#!/usr/bin/env bash
# The file dialog on a directory of 100,000 files and 1,000 subdirectories:
# time to the first drawn frame (headless) against ls -1, which also reads
# and sorts the names, side by side; then the cost of a key in the list
# against a redraw alone.
# Usage: bench/file_dialog.sh BUILD_DIR [WORK_DIR]   (BUILD_DIR with -DQZ_BENCH=ON)
set -euo pipefail
build=${1:?build directory}
work=${2:-/tmp/qz-bench}
mkdir -p "$work"
dir="$work/dir-100000"
[ -d "$dir" ] || "$build/bench/make_dir_tree" "$dir" 100000 1000
export LC_ALL=C.UTF-8
ls -1 "$dir" >/dev/null  # both read the directory from the cache
hyperfine -N --warmup 3 --runs 20 "$build/bench/file_dialog $dir" "ls -1 $dir"
"$build/bench/file_dialog" "$dir" 20000
