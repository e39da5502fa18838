#!/usr/bin/env bash
# The loader against the floor on generated scripts of 100k, 300k and 1M
# lines: CPU time in interleaved rounds (command_rounds.py), then the
# whole runs with hyperfine. Usage: bench/script_load.sh BUILD_DIR [ROUNDS]
# (BUILD_DIR configured with -DQZ_BENCH=ON)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?build directory}" && pwd)"
rounds="${2:-31}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for lines in 100000 300000 1000000; do
  python3 "$here/make_script.py" "$lines" > "$data/$lines.qz"
  echo "== $lines lines"
  python3 "$here/command_rounds.py" "$rounds" \
    "$build/bench/script_load $data/$lines.qz" "$build/bench/script_load_floor $data/$lines.qz"
  hyperfine -N --warmup 2 --runs 15 \
    -n "script_load $lines" "$build/bench/script_load $data/$lines.qz" \
    -n "script_load_floor $lines" "$build/bench/script_load_floor $data/$lines.qz"
done
