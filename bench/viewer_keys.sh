#!/bin/sh
# Keys while the text viewer indexes and searches a file written fresh for
# the run (default 20 million lines, about 1.6 GB), then the whole run under
# /usr/bin/time -v for its peak memory. Usage: viewer_keys.sh BUILD [LINES] [ROUNDS]
set -eu
build=${1:?usage: viewer_keys.sh BUILD [LINES] [ROUNDS]}
lines=${2:-20000000}
rounds=${3:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/make_text_file" "$lines" "$dir/big.txt"
# A line the random text cannot hold, for the search to find at the end.
printf 'Ende der Messung\r\n' >>"$dir/big.txt"
ls -l "$dir/big.txt"
/usr/bin/time -v "$build/bench/viewer_keys" "$dir/big.txt" "ende der messung" "$rounds" 2>"$dir/time.txt"
grep -E 'Maximum resident|Elapsed' "$dir/time.txt"
