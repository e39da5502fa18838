# Sourced by the benchmarks that read a text file written fresh for the run:
# writes $lines lines with $build/bench/make_text_file to $file, in a folder
# $dir that goes away when the benchmark ends.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file="$dir/text.txt"
"$build/bench/make_text_file" "$lines" "$file"
ls -l "$file"
