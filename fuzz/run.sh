#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/CMakeLists.txt) with clang and runs each one,
# its corpus seeded from the sample world in game/ and the pictures and
# sounds of the build's staged game folder.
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
    # The seeds are the sample world's files as they are now, named, not
    # copied: those in game/, then the ones only the staged game folder holds
    # (the generated pictures and sounds); and the target's own hand-made
    # seeds in fuzz/corpus/<name>/.
    seeds=()
    staged=0
    shopt -s nullglob
    for world in "$root/game" "$build/game"; do
        [ -d "$world" ] || continue
        pushd "$world" >/dev/null
        for g in $globs; do
            for f in $g; do
                [ "$world" = "$root/game" ] || [ ! -e "$root/game/$f" ] || continue
                [ "$world" = "$root/game" ] || staged=1
                seeds+=("$world/$f")
            done
        done
        popd >/dev/null
    done
    for f in "$root/fuzz/corpus/$name"/*; do seeds+=("$f"); done
    shopt -u nullglob
    [ ${#seeds[@]} -gt 0 ] || {
        echo "fuzz $name: no seed in game/ or $build/game/ matches '$globs'" \
            "and fuzz/corpus/$name/ is empty" >&2
        exit 1
    }
    seedlist=$build/logs/$name.seeds
    # No line end after the last name: libFuzzer would take it for part of the name.
    (IFS=,; printf "%s" "${seeds[*]}") >"$seedlist"
    mkdir -p "$build/corpus/$name"

    from=${globs:+game/: $globs}
    [ "$staged" -eq 0 ] || from="game/ and its staged copy: $globs"
    [ ! -d "$root/fuzz/corpus/$name" ] || from="${from:+$from, }fuzz/corpus/$name/"
    echo "== fuzz $name (${#seeds[@]} seeds from $from) =="
    (cd "$build/logs" && "$build/fuzz/${name}_fuzz" -seed_inputs=@"$seedlist" \
        -artifact_prefix="$build/findings/$name-" "${flags[@]}" "$build/corpus/$name")
done <"$build/fuzz/targets.txt"

if [ "$ran" -eq 0 ]; then
    echo "no fuzz target named '$only' (see fuzz/CMakeLists.txt)" >&2
    exit 2
fi
