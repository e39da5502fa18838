#!/usr/bin/env bash
# Exporting every record as CSV: qzdbf --format=csv --all-fields against the
# floor program, with dbview -b and python3-dbf's export as peers, in
# interleaved rounds (command_rounds.py: median CPU times, the ratio to the
# floor with its 10th to 90th percentile), then the whole programs as a user
# runs them (hyperfine, wall time) and their peak memory. python3-dbf runs on
# the smaller table only: it takes about half a minute a million records.
# Usage: bench/dbf_export.sh BUILD_DIR [WORK_DIR] [ROUNDS]   (BUILD_DIR with -DQZ_BENCH=ON)
set -euo pipefail
build=${1:?build directory}
work=${2:-/tmp/qz-bench}
rounds=${3:-7}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
for records in 1000000 5000000; do
  file="$work/kunden-$records.dbf"
  [ -e "$file" ] || "$build/bench/make_dbf_table" "$records" "$file"
  qz="$build/qzdbf --format=csv --all-fields $file"
  floor="$build/bench/dbf_csv_floor $file"
  if ! cmp -s <($qz) <($floor); then
    echo "qzdbf and the floor write different bytes for $file" >&2
    exit 1
  fi
  peers=()
  if command -v dbview >/dev/null; then peers+=("dbview -b $file"); fi
  if [ "$records" = 1000000 ] && /usr/bin/python3 -c 'import dbf' 2>/dev/null; then
    peers+=("/usr/bin/python3 $here/dbf_export_python.py $file /dev/null")
  fi
  echo "== $records records, CSV export, $rounds rounds"
  "$here/command_rounds.py" "$rounds" "$qz" "${peers[@]}" "$floor"
  hyperfine --warmup 1 --runs "$rounds" --output=pipe -n qzdbf "$qz" -n floor "$floor"
  for prog in "$qz" "$floor"; do
    kb=$(bash -c "/usr/bin/time -v $prog" 2>&1 >/dev/null | awk '/Maximum resident/ {print $6}')
    printf '%-8s peak %8.1f MB\n' "${prog%% *}" "$(echo "$kb / 1024" | bc -l)" | sed "s|$build/||"
  done
done
