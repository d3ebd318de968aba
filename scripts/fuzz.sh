#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang, address and undefined-behaviour sanitizers)
# and runs one or all of them for a number of seconds:
#
#   scripts/fuzz.sh <target|all> <seconds> [libFuzzer options...]
#
# with <target> one of the names in `targets` below.
#
# A target starts from its seeds in fuzz/corpus/<target>/ and the saved findings (the hostile inputs
# of tests/engine/assets/data/hostile/<target>/ and fuzz/regressions/<target>/), which it replays first. New
# inputs go to build/fuzz/work/<target>/corpus/, outside the repository; crashes, leaks and slow
# inputs to build/fuzz/work/<target>/artifacts/, the log to build/fuzz/work/<target>/fuzz.log. "all"
# runs every target side by side, one process each. Not part of the build or of CI.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line a target, so that adding one touches one line.
targets=(
  asset_bundle
  scene_loader
  prefab
  string_utility
  sproto
  struct_base
  cmd_buffer
  byte_buffer
  protobuf_c
  packet_crevasse
  tcp_receive_filter
  login_receive
  pb_decoder
  bundle_manifest
  image_decoder
  audio_decoder
  text_layout
  file_manifest
  animator_controller
  voice_file
  voice_auth
)
if [ $# -lt 2 ]; then
  echo "usage: $0 <${targets[*]// /|}|all> <seconds> [libFuzzer options...]" >&2
  exit 2
fi
which="$1"
seconds="$2"
shift 2
if [ "$which" = all ]; then
  run=("${targets[@]}")
elif [[ " ${targets[*]} " == *" $which "* ]]; then
  run=("$which")
else
  echo "$0: unknown target '$which' (one of: ${targets[*]}, all)" >&2; exit 2
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "$0: the time must be a whole number of seconds, not '$seconds'" >&2
  exit 2
fi

scripts/install-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

dict_of() {
  case "$1" in
    scene_loader | prefab) echo "fuzz/scene.dict" ;;
    asset_bundle) echo "fuzz/asset_bundle.dict" ;;
    bundle_manifest) echo "fuzz/bundle_manifest.dict" ;;
    text_layout) echo "fuzz/text_layout.dict" ;;
    animator_controller) echo "fuzz/animator_controller.dict" ;;
    *) echo "" ;;
  esac
}

fuzz_one() {
  local target="$1"
  shift
  local work="build/fuzz/work/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1
                 -print_final_stats=1 -artifact_prefix="$work/artifacts/")
  local dict
  dict="$(dict_of "$target")"
  if [ -n "$dict" ]; then options+=(-dict="$dict"); fi
  # LuaJIT's tagged pointers hide what Lua objects own from the per-input leak check.
  if [ "$target" = pb_decoder ]; then options+=(-detect_leaks=0); fi
  local corpora=("$work/corpus" "fuzz/corpus/$target")
  for saved in "tests/engine/assets/data/hostile/$target" "fuzz/regressions/$target"; do
    if [ -d "$saved" ]; then corpora+=("$saved"); fi
  done
  "build/fuzz/fuzz/fuzz_$target" "${options[@]}" "$@" "${corpora[@]}" >"$work/fuzz.log" 2>&1
}

pids=()
for target in "${run[@]}"; do
  echo "fuzzing $target for $seconds s (log: build/fuzz/work/$target/fuzz.log)"
  fuzz_one "$target" "$@" &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  target="${run[$i]}"
  if wait "${pids[$i]}"; then result="no finding"; else result="FINDING (see build/fuzz/work/$target/artifacts/)"; status=1; fi
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/work/$target/fuzz.log" | grep -o '[0-9]*$' || true)"
  echo "$target: $result, ${runs:-?} runs"
done
exit "$status"
