# Shared start of the batch benchmarks, sourced by them:
#
#   source "$(dirname "$0")/batch_bench_setup.sh" NAME [build folder]
#
# Builds morivo in the build folder (default: build), makes a scratch folder
# morivo-NAME.XXXXXX (removed on exit) holding the benchmark calendar
# bench.cal and friends of make_batch_bench_data.cpp, and changes into it.
# Sets source_dir, build_dir, work and morivo.

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${2:-$source_dir/build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/morivo-$1.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --build "$build_dir" --target morivo -j2 >/dev/null
morivo="$build_dir/bin/morivo"
libs=()
for folder in core config series lib; do libs+=("$build_dir/src/$folder/libmorivo_$folder.a"); done
g++ -std=c++20 -O2 -I "$source_dir/src" "$source_dir/bench/make_batch_bench_data.cpp" "${libs[@]}" \
    -o "$work/make_batch_bench_data"
"$work/make_batch_bench_data" "$work"
cd "$work"
