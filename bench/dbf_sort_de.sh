#!/usr/bin/env bash
# German order against byte order: qzdbf --sort=de and --sort on the same
# view of 1 and 5 million records, in interleaved rounds; the ratio of
# --sort=de to --sort with its spread.
# Usage: bench/dbf_sort_de.sh BUILD_DIR [WORK_DIR] [ROUNDS]   (BUILD_DIR with -DQZ_BENCH=ON)
set -euo pipefail
build=${1:?build directory}
work=${2:-/tmp/qz-bench}
rounds=${3:-7}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
field='"NAME":20,"ORT":15,"PLZ":5,"BETRAG":10'
for records in 1000000 5000000; do
  file="$work/kunden-$records.dbf"
  [ -e "$file" ] || "$build/bench/make_dbf_table" "$records" "$file"
  for form in lines csv json; do
    echo "== $records records, all sorted, --format=$form"
    "$here/command_rounds.py" "$rounds" \
      "$build/qzdbf --format=$form --field '$field' --sort=de $file" \
      "$build/qzdbf --format=$form --field '$field' --sort $file"
  done
done
