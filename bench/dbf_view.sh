#!/usr/bin/env bash
# Building a table view: qzdbf against the floor program, first their CPU
# times in interleaved rounds (command_rounds.py), then side by side in one
# hyperfine run, with dbview -b and python3-dbf as peers where installed.
# Two views: COND ORT = "Berlin" and NAME $ "er" with SORT=ON, and all
# records with SORT=ON, on tables of 1 and 5 million records.
# Usage: bench/dbf_view.sh BUILD_DIR [WORK_DIR] [ROUNDS]   (BUILD_DIR with -DQZ_BENCH=ON)
set -euo pipefail
build=${1:?build directory}
work=${2:-/tmp/qz-bench}
rounds=${3:-9}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
field='"NAME":20,"ORT":15,"PLZ":5,"BETRAG":10,"DATUM":8,"AKTIV":1'
cond='"ORT"="Berlin","NAME"$"er"'
for records in 1000000 5000000; do
  file="$work/kunden-$records.dbf"
  [ -e "$file" ] || "$build/bench/make_dbf_table" "$records" "$file"
  cat "$file" >/dev/null  # all read from the page cache
  for view in filtered full; do
    if [ "$view" = filtered ]; then c=(--cond "$cond"); f=--filter; else c=(); f=; fi
    echo "== $records records, $view view, sorted"
    peers=()
    if command -v dbview >/dev/null; then peers+=("dbview -b $file"); fi
    if [ "$records" = 1000000 ] && /usr/bin/python3 -c 'import dbf' 2>/dev/null; then
      peers+=("/usr/bin/python3 $here/dbf_view_python.py $file $f")
    fi
    qz="$build/qzdbf --field '$field' ${c[*]:+--cond '$cond'} --sort $file"
    cmp <(bash -c "$qz") <("$build/bench/dbf_view_floor" "$file" $f)
    "$here/command_rounds.py" "$rounds" "$qz" "$build/bench/dbf_view_floor $file $f"
    hyperfine --warmup 1 --runs 5 --output=pipe \
      -n qzdbf "$qz" -n floor "$build/bench/dbf_view_floor $file $f" "${peers[@]}"
    for prog in "$qz" "$build/bench/dbf_view_floor $file $f"; do
      kb=$(bash -c "/usr/bin/time -v $prog" 2>&1 >/dev/null | awk '/Maximum resident/ {print $6}')
      printf '%-8s peak %8.1f MB\n' "${prog%% *}" "$(echo "$kb / 1024" | bc -l)" | sed "s|$build/||"
    done
  done
done
