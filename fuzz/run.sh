#!/usr/bin/env bash
# Builds the MS-NRBF reader fuzz target with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, seeds it with the game's own files and runs
# it for a bounded time. Exits non-zero if the fuzzer finds anything.
#
#   fuzz/run.sh [seconds]        (default 60)
# Work files go to build/fuzz/ (override with FUZZ_OUT=dir).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-60}
out=${FUZZ_OUT:-$root/build/fuzz}
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$out/seeds" "$out/corpus"

sources=(
  "$root/platform/io/nrbf_format.cpp" "$root/platform/io/nrbf_graph.cpp"
  "$root/platform/io/nrbf_reader.cpp" "$root/platform/io/nrbf_writer.cpp"
  "$root/platform/io/nrbf_dotnet.cpp" "$root/core/progress_codec.cpp"
  "$root/services/promo/promo_codec.cpp"
)
flags=(-std=c++20 -O1 -g -I"$root" -fno-omit-frame-pointer)

"$cxx" "${flags[@]}" "${sources[@]}" "$here/make_seeds.cpp" -o "$out/make_seeds"
"$out/make_seeds" "$out/seeds"

"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "${sources[@]}" "$here/nrbf_reader_fuzz.cpp" -o "$out/nrbf_reader_fuzz"

cd "$out"
./nrbf_reader_fuzz -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=5 \
  -print_final_stats=1 corpus seeds
