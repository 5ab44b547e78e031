#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, seeds them and runs each for a bounded time.
# Exits non-zero if a fuzzer finds anything.
#
#   nrbf_reader_fuzz  the MS-NRBF reader and writer, the progress and
#                     promotion decoders, savetool's JSON print
#   save_store_fuzz   the progress and promotion stores at start-up: the file
#                     layer, the decoders, the migration of older saves,
#                     saving and the next start
#
#   fuzz/run.sh [seconds]        (default 60, shared between the two targets)
# Work files go to build/fuzz/ (override with FUZZ_OUT=dir). Seeds: the
# game's own files made by make_seeds on every run, plus the larger files in
# fuzz/seeds (made by `make_seeds --large`). Inputs up to 64 KB.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-60}
out=${FUZZ_OUT:-$root/build/fuzz}
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$out/seeds" "$out/corpus-reader" "$out/corpus-store" "$out/obj"

codec=(
  platform/io/nrbf_format.cpp platform/io/nrbf_graph.cpp platform/io/nrbf_reader.cpp
  platform/io/nrbf_writer.cpp platform/io/nrbf_dotnet.cpp core/progress_codec.cpp
  services/promo/promo_codec.cpp
)
reader=("${codec[@]}" apps/savetool/graph_json.cpp fuzz/nrbf_reader_fuzz.cpp)
store=(
  "${codec[@]}"
  platform/runtime/math.cpp platform/runtime/transform.cpp platform/runtime/behaviour.cpp
  platform/runtime/game_object.cpp platform/runtime/scheduler.cpp platform/runtime/scene.cpp
  platform/runtime/engine.cpp platform/runtime/log.cpp platform/runtime/random.cpp
  platform/io/file_syscalls.cpp platform/io/file_ops.cpp platform/io/data_folder_lock.cpp
  platform/io/record_file.cpp platform/io/persistent_data.cpp
  core/progress_file.cpp core/player_data_controller.cpp services/promo/promo_data_controller.cpp
  fuzz/save_store_fuzz.cpp
)
flags=(-std=c++20 -O1 -g -I"$root" $(pkg-config --cflags sdl2) -fno-omit-frame-pointer)
fuzz_flags=(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)

# Every source once, four at a time; the fuzzer objects carry the sanitizers.
sources=$(printf '%s\n' "${store[@]}" "${reader[@]}" | sort -u)
for s in $sources; do mkdir -p "$out/obj/$(dirname "$s")"; done
printf '%s\n' $sources |
  xargs -P 4 -I{} "$cxx" "${flags[@]}" "${fuzz_flags[@]}" -c "$root/{}" -o "$out/obj/{}.o"
link=(-fsanitize=fuzzer,address,undefined)
objects() { for s in "$@"; do printf '%s\n' "$out/obj/$s.o"; done; }
"$cxx" "${link[@]}" $(objects "${reader[@]}") -o "$out/nrbf_reader_fuzz"
"$cxx" "${link[@]}" $(objects "${store[@]}") $(pkg-config --libs sdl2) -o "$out/save_store_fuzz"

"$cxx" "${flags[@]}" "${codec[@]/#/$root/}" "$here/make_seeds.cpp" -o "$out/make_seeds"
"$out/make_seeds" "$out/seeds"
cd "$out"
run() {  # run TARGET CORPUS SECONDS
  ./"$1" -max_total_time="$3" -max_len=65536 -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=5 \
    -print_final_stats=1 "$2" seeds "$here/seeds"
}
first=$(( (seconds + 1) / 2 ))
run nrbf_reader_fuzz corpus-reader "$first"
run save_store_fuzz corpus-store "$(( seconds - first > 0 ? seconds - first : 1 ))"
