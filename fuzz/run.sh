#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/CMakeLists.txt) with clang and runs each one,
# its corpus seeded from the sample world in game/.
#   fuzz/run.sh                          every target for a few seconds (CI)
#   fuzz/run.sh roomfile -runs=10000000 -jobs=4 -workers=4
#                                        one target, with libFuzzer's own flags
# The build and the corpora live in build/fuzz (KORVATH_FUZZ_BUILD moves them);
# an input that breaks a target's promise is kept in build/fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVATH_FUZZ_BUILD:-$root/build/fuzz}
seconds=${KORVATH_FUZZ_SECONDS:-5}

only=""
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    only=$1
    shift
fi
flags=("$@")
[ ${#flags[@]} -gt 0 ] || flags=(-max_total_time="$seconds")

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVATH_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" --target korvath_fuzz -j "$(nproc)"

mkdir -p "$build/findings" "$build/logs"
ran=0
while IFS=$'\t' read -r name globs; do
    [ -n "$name" ] || continue
    [ -z "$only" ] || [ "$only" = "$name" ] || continue
    ran=$((ran + 1))
    # The seeds are the sample world's files as they are now, named, not copied.
    seeds=()
    pushd "$root/game" >/dev/null
    shopt -s nullglob
    for g in $globs; do
        for f in $g; do seeds+=("$root/game/$f"); done
    done
    shopt -u nullglob
    popd >/dev/null
    [ ${#seeds[@]} -gt 0 ] || { echo "fuzz $name: no seed in game/ matches $globs" >&2; exit 1; }
    seedlist=$build/logs/$name.seeds
    (IFS=,; echo "${seeds[*]}") >"$seedlist"
    mkdir -p "$build/corpus/$name"

    echo "== fuzz $name (${#seeds[@]} seeds from game/: $globs) =="
    (cd "$build/logs" && "$build/fuzz/${name}_fuzz" -seed_inputs=@"$seedlist" \
        -artifact_prefix="$build/findings/$name-" "${flags[@]}" "$build/corpus/$name")
done <"$build/fuzz/targets.txt"

if [ "$ran" -eq 0 ]; then
    echo "no fuzz target named '$only' (see fuzz/CMakeLists.txt)" >&2
    exit 2
fi
