#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [NAME...]   (FUZZ_SECONDS: seconds a fuzzer, 20 by default; names pick fuzzers,
# all by default). Each runs with the longest input its <name>.max_len note gives. Exits non-zero on a
# crash; the input that crashed is kept in build-fuzz/fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-20}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRIMLOWE_FUZZ=ON -DBRIMLOWE_BENCH=OFF
cmake --build "$build_dir" --target fuzzers -j "$(nproc)"
# The fuzzers that play the built game read the resources of the plain build.
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target resources -j "$(nproc)"
export BRIMLOWE_FUZZ_RESOURCES="$root/build/resources"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/fuzz/ubsan.supp"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build_dir/fuzz/artifacts"
mkdir -p "$artifacts"

status=0
found=0
for corpus_note in "$build_dir"/fuzz/*.corpus; do
  [ -e "$corpus_note" ] || continue
  name=$(basename "$corpus_note" .corpus)
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  program="$build_dir/fuzz/$name"
  [ -x "$program" ] || { echo "fuzz: $name was not built" >&2; status=1; continue; }
  found=$((found + 1))
  seeds=$(cat "$corpus_note")
  corpus="$work/$name"
  mkdir -p "$corpus"
  [ -d "$seeds" ] && cp -R "$seeds"/. "$corpus"/
  limits=()
  max_len_note="$build_dir/fuzz/$name.max_len"
  [ -e "$max_len_note" ] && limits+=(-max_len="$(cat "$max_len_note")")
  echo "fuzz: $name for ${seconds} s ${limits[*]}"
  if ! "$program" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 "${limits[@]}" \
    -artifact_prefix="$artifacts/$name-" "$corpus"; then
    echo "fuzz: $name crashed; inputs in $artifacts" >&2
    status=1
  fi
done
[ "$found" -gt 0 ] || { echo "fuzz: no fuzzer found" >&2; exit 1; }
exit "$status"
