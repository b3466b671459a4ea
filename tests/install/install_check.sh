#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a player gets:
# the tree where Linux games go, the installed binary's first start (it fills
# the player's folder and leaves the prefix alone), one game per player's
# folder (a second start is refused and touches nothing, also when both start
# at once), and a new game played headless on the installed data folder.
#   install_check.sh <cmake> <source folder> <build folder> <korvath_tests>
set -euo pipefail
cmake=$1 source=$2 build=$3 tests=$4
stage=$build/game
work=$(mktemp -d)
prefix=$work/prefix
data=$prefix/share/korvath
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "install check: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# The tree: the binary, the desktop entry with its icon, and the data folder.
for f in bin/korvath share/applications/korvath.desktop \
    share/icons/hicolor/32x32/apps/korvath.png; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/korvath" ] || fail "bin/korvath cannot be run"
grep -qx "Exec=korvath" "$prefix/share/applications/korvath.desktop" || fail "the desktop entry does not start korvath"
grep -qx "Icon=korvath" "$prefix/share/applications/korvath.desktop" || fail "the desktop entry has no icon"
cmp -s "$stage/res/icon.png" "$prefix/share/icons/hicolor/32x32/apps/korvath.png" || fail "the icon is not the game's"
# Every kind of data: masters, versions, working rooms, lists, room pictures,
# sprites, speech files, sounds, music, the program's own pictures, the saves.
for g in levels/*.mst levels/*.da1 levels/*.dat "*.lst" pics/*.pic char/*.spr char/*.sph \
    sounds/*.snd music/*.mus res/*.png saves.drr; do
    compgen -G "$data/$g" >/dev/null || fail "no $g in share/korvath"
done
[ -d "$data/saves" ] || fail "no saves folder in share/korvath"
# The data folder is the staged folder without the binary; the files the game
# writes are the sources' (a played staged folder holds a player's progress).
while IFS= read -r f; do
    case "$f" in
    korvath | korvath.lock | saves/* | saves.drr | invlist.dat | inv.dat | *.tmp-*) continue ;;
    levels/*.dat | levels/*.DAT) from=$source/game/$f ;;
    *) from=$stage/$f ;;
    esac
    cmp -s "$from" "$data/$f" || fail "share/korvath/$f is not $from"
done < <(cd "$stage" && find . -type f -printf '%P\n')
cmp -s "$source/game/saves.drr" "$data/saves.drr" || fail "saves.drr is not the sources'"
[ ! -e "$data/korvath" ] || fail "the binary is in the data folder too"

# The prefix is read-only from now on and must stay as it is.
chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(snapshot)

# Starts the installed binary in the background, its output in $work/$1.log.
start() {
    "$prefix/bin/korvath" >"$work/$1.log" 2>&1 &
    pids+=($!)
}
stop() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    pids=()
}
# Waits (up to a minute) until the command succeeds; fails otherwise, with
# what the games said.
await() {
    local what=$1
    shift
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what: $(tail -n +1 "$work"/*.log)"
}
running() { kill -0 "$1" 2>/dev/null; }
# The player's folder is complete once the save table, copied last, is there.
ready() { [ -f "$XDG_DATA_HOME/korvath/saves.drr" ]; }
refusal() { echo "Korvath is already running with the game folder $XDG_DATA_HOME/korvath."; }
says() { grep -qF "$(refusal)" "$work/$1.log" 2>/dev/null; }
failed() { grep -F "cannot start" "$work/$1.log" 2>/dev/null; }
said() { says "$1" || says "$2"; }
# The player's folder holds a copy of each file of the data folder the game writes.
complete() {
    local f
    for f in levels/*.dat levels/*.DAT saves.drr; do
        [ -e "$data/$f" ] || continue
        cmp -s "$data/$f" "$XDG_DATA_HOME/korvath/$f" || fail "the player's folder has no copy of $f"
    done
    [ -d "$XDG_DATA_HOME/korvath/saves" ] || fail "the player's folder has no saves folder"
}
tree() { (cd "$XDG_DATA_HOME" && find . -printf '%p %y %s %T@\n' | sort); }

# The installed binary's first start fills the player's folder.
export XDG_DATA_HOME=$work/xdg HOME=$work/home
start first
first=${pids[0]}
firstSettled() { ready || ! running "$first"; }
await "the first start made no player's folder" firstSettled
running "$first" || fail "the installed game ended at its start: $(cat "$work/first.log")"
complete
[ ! -e "$XDG_DATA_HOME/korvath/levels/map1-1.mst" ] || fail "a master was copied to the player's folder"

# A second start on the same folder says so and touches nothing; the first plays on.
before_second=$(tree)
start second
await "the second start did not say the game is running" says second
running "$first" || fail "the first game ended when the second started"
[ "$(tree)" = "$before_second" ] || fail "the second start changed the player's folder"
stop

# Two starts at the same moment with no player's folder: one plays and fills
# it, the other is refused.
bothSettled() { said a b || failed a >/dev/null || failed b >/dev/null; }
for round in 1 2 3 4 5; do
    export XDG_DATA_HOME=$work/together$round
    start a
    start b
    await "neither of two starts at once was refused" bothSettled
    ! failed a && ! failed b || fail "a start failed beside the other"
    await "two starts at once made no player's folder" ready
    ! { says a && says b; } || fail "both starts at once were refused"
    stop
    complete
done
export XDG_DATA_HOME=$work/xdg

# A new game on the installed data folder, played headless.
KORVATH_INSTALLED_DATA=$data "$tests" --gtest_filter='InstalledPlay.*' --gtest_brief=1 ||
    fail "a new game on the installed data failed"

[ "$(snapshot)" = "$before" ] || fail "the prefix changed"
echo "install check: the installed game starts and plays without writing into $prefix"
