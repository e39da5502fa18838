#!/bin/sh
# Scrolling the text viewer through a file written fresh for the run
# (default 1 million lines, about 80 MB) a screen at a time, its blocks read
# from the file as the screens reach them and held in the viewer's cache,
# against pread and memchr, in interleaved rounds. BASE_BUILD, if given,
# is another build (an earlier commit, say) run in the same rounds, and the
# ratios are to it rather than to the floor.
# Usage: viewer_scroll.sh BUILD [BASE_BUILD] [LINES] [ROUNDS]
set -eu
build=${1:?usage: viewer_scroll.sh BUILD [BASE_BUILD] [LINES] [ROUNDS]}
base=${2:-}
lines=${3:-1000000}
rounds=${4:-21}
here=$(dirname "$0")
. "$here/fresh_text_file.sh"
for mode in uncached cached; do
  echo "== $mode"
  set -- "$build/bench/viewer_scroll $file $mode" "$build/bench/viewer_scroll_floor $file $mode"
  [ -z "$base" ] || set -- "$@" "$base/bench/viewer_scroll $file $mode"
  python3 "$here/rate_rounds.py" "$rounds" "$@"
done
