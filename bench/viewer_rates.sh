#!/bin/sh
# The text viewer's indexing and search rates from the page cache against
# their floors (memchr and memmem over the mapped file), in interleaved
# rounds, on a file of LINES lines written fresh for the run (default 10
# million, 800 MB). Usage: viewer_rates.sh BUILD [LINES] [ROUNDS]
set -eu
build=${1:?usage: viewer_rates.sh BUILD [LINES] [ROUNDS]}
lines=${2:-10000000}
rounds=${3:-15}
here=$(dirname "$0")
. "$here/fresh_text_file.sh"
echo "== indexing"
python3 "$here/rate_rounds.py" "$rounds" "$build/bench/text_load $file" \
  "$build/bench/text_load_floor $file"
echo "== search (F7) for a text the file does not hold, with and without umlauts"
python3 "$here/rate_rounds.py" "$rounds" "$build/bench/text_search $file 'ende der messung'" \
  "$build/bench/text_search $file 'größe'" "$build/bench/text_search_floor $file 'ende der messung'"
