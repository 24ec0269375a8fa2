#!/usr/bin/env bash
# Builds the benchmarks at full optimisation in their own build folder and runs them all, one after the
# other, then prints each one's ratio against its baseline again together.
# Usage: scripts/bench.sh [BENCHMARK...]   (default: every bench/*_bench.cpp)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build-bench"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIMLOWE_WERROR=ON >/dev/null
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in "$root"/bench/*_bench.cpp; do names+=("$(basename "$source" .cpp)"); done
fi
# The played program too, for bench/window_frames.sh.
cmake --build "$build_dir" -j 8 --target "${names[@]}" brimlowe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in "${names[@]}"; do
  echo "== $name"
  # The benchmarks that play the game find its files and store beside their working folder.
  (cd "$work" && "$build_dir/bench/$name" --benchmark_color=false) | tee "$work/$name.txt"
done
echo "== ratios"
for name in "${names[@]}"; do
  grep -E ' x$|goal' "$work/$name.txt" | sed "s/^/$name: /"
done
