#!/usr/bin/env bash
# Memo columns: qzdbf --memo against the same view showing block numbers,
# on a generated table of 100,000 records with a memo each, in interleaved
# rounds, for the lines and for csv; the ratio with its spread.
# Usage: bench/dbf_memo.sh BUILD_DIR [WORK_DIR] [ROUNDS]
set -euo pipefail
build=${1:?build directory}
work=${2:-/tmp/qz-bench}
rounds=${3:-7}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
file="$work/notizen-100000.dbf"
[ -e "$file" ] || python3 "$here/make_memo_table.py" 100000 "$file"
for form in lines csv; do
  echo "== 100000 records with memos, --format=$form"
  "$here/command_rounds.py" "$rounds" \
    "$build/qzdbf --format=$form --field '\"NAME\":20,\"NOTIZ\":60' --memo $file" \
    "$build/qzdbf --format=$form --field '\"NAME\":20,\"NOTIZ\":60' $file"
done
