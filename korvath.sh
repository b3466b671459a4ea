#!/usr/bin/env bash
# Korvath: set up, play and test.
#   ./korvath.sh play   installs what is missing, builds, starts the game on the sample folder
#   ./korvath.sh test   installs what is missing, builds and runs every test, plain and sanitized,
#                       then every fuzz target for a few seconds
#   ./korvath.sh fuzz [target] [libFuzzer flags]   the fuzz targets alone (fuzz/run.sh)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake make zlib1g-dev qt6-base-dev qt6-wayland libsdl2-mixer-dev timgm6mb-soundfont libgtest-dev libbenchmark-dev
          clang libclang-rt-14-dev)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$(nproc)"
}

case "${1:-}" in
play)
    install_missing
    build default
    exec build/default/game/korvath
    ;;
test)
    install_missing
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    for preset in default asan; do
        echo "== $preset =="
        build "$preset"
        ctest --preset "$preset" -j "$(nproc)"
    done
    echo "== fuzz =="
    fuzz/run.sh
    ;;
fuzz)
    install_missing
    shift
    exec fuzz/run.sh "$@"
    ;;
*)
    echo "usage: $0 play|test|fuzz" >&2
    exit 2
    ;;
esac
