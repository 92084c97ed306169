#!/usr/bin/env bash
# Runs one fuzz target for a given time on its corpus, seeded from the real
# layouts or from small word files cut from the generated one, and from the
# inputs that once found a fault (fuzz/regressions/<target>/), which every
# run replays first.
#   fuzz/run.sh BUILD_DIR layout|wordfile SECONDS
set -euo pipefail
build=$1 target=$2 seconds=$3
src=$(cd "$(dirname "$0")/.." && pwd)
work=$build/fuzz/$target
mkdir -p "$work/corpus" "$work/seeds" "$work/findings"
options=()
case $target in
  layout)
    cp "$src"/src/ui/*.layout "$src"/tests/controls/*.layout "$work/seeds/" ;;
  wordfile)
    words=$build/bin/Quorvel.dat
    : > "$work/seeds/empty.dat"
    # one record, three records, three and a half, and the whole list
    for n in 15 45 52; do head -c $n "$words" > "$work/seeds/first$n.dat"; done
    cp "$words" "$work/seeds/all.dat"
    # The editor pages through every record both ways and each Save syncs to
    # disk: files of up to 12 records (the saved positions, -2 to 15, fall
    # inside, at the end and past it) and a program folder in memory keep
    # each input to about 2 ms.
    options+=(-max_len=192)
    [ -w /dev/shm ] && export TMPDIR=/dev/shm ;;
  *) echo "unknown fuzz target: $target (layout or wordfile)" >&2; exit 2 ;;
esac
export QT_QPA_PLATFORM=offscreen
# Leaks are the sanitizer build's to find: Qt keeps caches between inputs,
# and libFuzzer would run every input that grows one a second time.
# A freed block waits 32 MB of later frees before it is used again: far more
# than one input frees, while the default 256 MB makes every input fault in
# fresh pages and costs a third of the run.
export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:quarantine_size_mb=32
options+=(-detect_leaks=0)
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
inputs=("$work/corpus" "$work/seeds")
[ -d "$src/fuzz/regressions/$target" ] && inputs+=("$src/fuzz/regressions/$target")
exec "$build/fuzz/${target}_fuzz" "${inputs[@]}" "${options[@]}" \
  -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$work/findings/"
