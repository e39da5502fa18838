#!/usr/bin/env bash
# The loader against the floor on generated scripts of 100k, 300k and 1M
# lines. Usage: bench/run_loader.sh [build dir built with -DQZ_BENCH=ON]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for lines in 100000 300000 1000000; do
  python3 "$here/gen_script.py" "$lines" > "$data/$lines.qz"
  hyperfine -N --warmup 2 --runs 15 \
    -n "loader $lines" "$build/bench/loader_bench $data/$lines.qz" \
    -n "floor $lines" "$build/bench/loader_floor $data/$lines.qz"
done
