#!/usr/bin/env bash
# Installs the build as a player would, with `--prefix ~/.local` into a home
# folder of its own, and checks what the player gets: the tree where Linux
# games go; the installed data never written (content and inode), while the
# player's folder beside it fills, plays a new game, and can be deleted to
# start over; one game per player's folder, by any name of it, a refused
# start touching nothing of the running game's; a start refused when the
# data home would put the player's folder into the data, and a clear end when
# the data folder is missing, or a folder the game writes leads into the
# data; the installed data played whatever lies beside the program; a
# program that is no build's never playing its own folder in place: one
# inside a copy of its data folder started by a link, or one beside a
# player's own levels and saves, refused as missing its data, its folder left
# as it was; a copy of the staged folder, with the build's mark, played in
# place even inside the install's prefix; one line and status 1 when there is
# no display to open a window on, or a window system without a screen; what
# the install leaves out of a staged folder that play or a crash left files
# in, the build's mark among them; with absolute install folders, the data
# where the program looks for it, and with DESTDIR all of it under DESTDIR;
# and after an install under an administrator's umask, folders and files
# that every user can read.
#   install_check.sh <cmake> <source folder> <build folder> <korvath_tests>
set -euo pipefail
cmake=$1 source=$2 build=$3 tests=$4
stage=$build/game
work=$(mktemp -d)
export HOME=$work/home
unset XDG_DATA_HOME
prefix=$HOME/.local
data=$prefix/share/games/korvath
mark=.korvath-staged-build
player=$HOME/.local/share/korvath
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
    compgen -G "$data/$g" >/dev/null || fail "no $g in share/games/korvath"
done
[ -d "$data/saves" ] || fail "no saves folder in share/games/korvath"
# What play and an interrupted write leave in a staged folder, and the build's
# mark; never installed.
[ -f "$stage/$mark" ] || fail "the build did not mark its staged folder"
leftover() {
    case "$1" in
    "$mark" | korvath | korvath.lock | korvath.journal | saves/* | saves.drr | invlist.dat | inv.dat | *.tmp-* | *.old-*) return 0 ;;
    esac
    return 1
}
# The data folder is the staged folder without the binary; the files the game
# writes are the sources' (a played staged folder holds a player's progress).
while IFS= read -r f; do
    leftover "$f" && continue
    case "$f" in
    levels/*.dat | levels/*.DAT) from=$source/game/$f ;;
    *) from=$stage/$f ;;
    esac
    cmp -s "$from" "$data/$f" || fail "share/games/korvath/$f is not $from"
done < <(cd "$stage" && find . -type f -printf '%P\n')
cmp -s "$source/game/saves.drr" "$data/saves.drr" || fail "saves.drr is not the sources'"
[ ! -e "$data/korvath" ] || fail "the binary is in the data folder too"
[ ! -e "$data/$mark" ] || fail "the build's mark is installed"

# The install's data rules on a staged folder that a crash stopped in the
# middle of a batch and that play left its files in: none of them installed.
crashed=$work/crashed
mkdir -p "$crashed/levels" "$crashed/saves" "$crashed/pics"
for f in korvath korvath.lock korvath.journal korvath.journal.tmp-0123456789abcdef invlist.dat inv.dat \
    levels/map1-1.dat levels/map1-1.dat.tmp-0123456789abcdef levels/map1-1.dat.old-0123456789abcdef \
    levels/map1-2.dat.tmp-4242 levels/map1-2.dat.old-4242-1 saves/map1-1.s1 saves.drr \
    saves.drr.old-fedcba9876543210 pics/map1-1.pic.tmp-4242-7; do
    echo "left by play: $f" >"$crashed/$f"
done
echo "a build's" >"$crashed/$mark"
echo master >"$crashed/levels/map1-1.mst"
echo picture >"$crashed/pics/map1-1.pic"
"$cmake" -DCMAKE_INSTALL_PREFIX="$work/crashed-install" -DKORVATH_STAGE_DIR="$crashed" \
    -DKORVATH_GAME_SOURCE="$source/game" -DKORVATH_DATA_DESTINATION=data -DKORVATH_BUILD_MARK="$mark" \
    -P "$source/packaging/installdata.cmake" >/dev/null
installed=$(cd "$work/crashed-install/data" && find . -type f ! -path './levels/*.dat' ! -path './saves/*' \
    ! -name saves.drr -printf '%P\n' | sort | tr '\n' ' ')
[ "$installed" = "levels/map1-1.mst pics/map1-1.pic " ] ||
    fail "a crashed staged folder installs more than the game's data: $installed"

# What is installed is only read from now on, and must stay as it is, file
# by file, to the inode.
manifest=$build/install_manifest.txt
[ -s "$manifest" ] || fail "no install manifest"
chmod -R a-w "$data" "$prefix/bin/korvath"
snapshot() {
    # shellcheck disable=SC2016
    xargs -d '\n' -a "$manifest" sh -c 'for f; do printf "%s %s " "$f" "$(stat -c "%i %s %Y" "$f")"; sha256sum <"$f"; done' sh
    find "$data" -printf '%p %y %i\n' | sort
}
before=$(snapshot)

# Starts a binary, the installed one unless another is named, in the
# background, its output in $work/$1.log.
start() {
    "${2:-$prefix/bin/korvath}" >"$work/$1.log" 2>&1 &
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
playersFolder() { echo "${XDG_DATA_HOME:-$HOME/.local/share}/korvath"; }
# The player's folder is complete once the save table, copied last, is there.
ready() { [ -f "$(playersFolder)/saves.drr" ]; }
refusal() { echo "Korvath is already running with the game folder $(playersFolder)."; }
says() { grep -qF "$(refusal)" "$work/$1.log" 2>/dev/null; }
saysText() { grep -qF "$2" "$work/$1.log" 2>/dev/null; }
failed() { grep -F "cannot start" "$work/$1.log" 2>/dev/null; }
said() { says "$1" || says "$2"; }
# The player's folder holds a copy of each file of the data folder the game writes.
complete() {
    local f
    for f in levels/*.dat levels/*.DAT saves.drr; do
        [ -e "$data/$f" ] || continue
        cmp -s "$data/$f" "$(playersFolder)/$f" || fail "the player's folder has no copy of $f"
    done
    [ -d "$(playersFolder)/saves" ] || fail "the player's folder has no saves folder"
}
tree() { (cd "$(playersFolder)" && find . -printf '%p %y %s %T@\n' | sort); }
# A folder as it is: every name with its kind, size, inode and time, and what
# every file holds.
state() { (cd "$1" && find . -printf '%p %y %s %i %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
# A start that reached its title window as it should: nothing missing.
whole() {
    ! grep -E "missing|cannot open" "$work/$1.log" || fail "the game started with data missing: $(cat "$work/$1.log")"
}
# A new game, played headless on the game that the installed binary starts.
newGame() {
    KORVATH_INSTALLED_PROGRAM=$prefix/bin "$tests" --gtest_filter='InstalledPlay.ANewGameWritesOnlyThePlayersFolder' --gtest_brief=1 ||
        fail "a new game on the installed game failed"
}

# The first start fills the player's folder, beside the data and apart from
# it. What an earlier release used as its lock file, here a FIFO that blocks
# whoever opens it, cannot hold the start up.
mkdir -p "$HOME/.local/share"
mkfifo "$HOME/.local/share/korvath.lock"
start first
first=${pids[0]}
firstSettled() { ready || ! running "$first"; }
await "the first start made no player's folder" firstSettled
running "$first" || fail "the installed game ended at its start: $(cat "$work/first.log")"
complete
whole first
[ ! -e "$player/levels/map1-1.mst" ] || fail "a master was copied to the player's folder"

# A second start while the first plays, with a batch of the first under way in
# the player's folder (its journal, a temporary and a kept file) and a room
# being written: refused, by either name of the folder, and all of it stays.
cat >"$player/korvath.journal" <<'EOF'
korvath journal 1
file levels/map1-1.dat
new levels/map1-1.dat.tmp-0123456789abcdef
old levels/map1-1.dat.old-0123456789abcdef
end 1
EOF
echo "new room" >"$player/levels/map1-1.dat.tmp-0123456789abcdef"
cp "$player/levels/map1-1.dat" "$player/levels/map1-1.dat.old-0123456789abcdef"
echo "a room being written" >"$player/levels/map1-2.dat.tmp-fedcba9876543210"
before_second=$(tree)
start second
await "the second start did not say the game is running" says second
ln -s "$HOME/.local/share" "$work/linked-share"
XDG_DATA_HOME=$work/linked-share start linked
XDG_DATA_HOME=$work/linked-share await "a start by another name of the folder was not refused" says linked
running "$first" || fail "the first game ended when the second started"
[ "$(tree)" = "$before_second" ] || fail "a refused start changed the player's folder"
stop

# The first game gone as a crash would leave it: the next start undoes its batch.
start again
await "the start after a crash did not undo the batch" eval '[ ! -e "$player/korvath.journal" ] && ! compgen -G "$player/levels/*.tmp-*" >/dev/null'
stop
complete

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
unset XDG_DATA_HOME

# A data home that puts the player's folder into the installed data: refused,
# naming both folders, and nothing written.
export XDG_DATA_HOME=$prefix/share/games
start meet
await "a player's folder in the data was not refused" saysText meet "The player's folder \"$data\" and the game's data folder \"$data\" are one folder"
stop
unset XDG_DATA_HOME

# A binary without its data folder says which folder it looked for, and plays
# nothing of its own folder.
mkdir -p "$work/lonely/bin"
cp "$prefix/bin/korvath" "$work/lonely/bin/korvath"
"$work/lonely/bin/korvath" >"$work/lonely.log" 2>&1 &
pids+=($!)
await "a binary without its data did not say so" saysText lonely "The game's data folder \"$work/lonely/share/games/korvath\" is missing"
stop
[ "$(cd "$work/lonely" && find . | sort | tr '\n' ' ')" = ". ./bin ./bin/korvath " ] ||
    fail "a binary without its data made files"

# A packager's layout: the program inside a copy of its data folder, started
# by a link. Its folder, resolved through the link, is the data folder, no
# build's: the data is looked for beside it and is missing, and nothing of the
# copy is played or written.
pkg=$work/pkg/usr/share/games/korvath
mkdir -p "$work/pkg/usr/share/games" "$work/pkg/usr/games"
cp -a "$data" "$pkg"
cp "$prefix/bin/korvath" "$pkg/korvath"
ln -s ../share/games/korvath/korvath "$work/pkg/usr/games/korvath"
chmod -R a-w "$work/pkg"
pkg_before=$(state "$work/pkg")
start packaged "$work/pkg/usr/games/korvath"
await "a binary inside its data folder did not say its data is missing" saysText packaged \
    "The game's data folder \"$work/pkg/usr/share/games/share/games/korvath\" is missing"
stop
[ "$(state "$work/pkg")" = "$pkg_before" ] || fail "a binary inside its data folder changed it"

# A binary without its data beside the player's own levels and saves, with
# files named as the game's writers name theirs: refused, naming the folder,
# and its folder stays as it was, to the inode and time.
lonely2=$work/lonely2/bin
mkdir -p "$lonely2/levels" "$lonely2/saves"
cp "$prefix/bin/korvath" "$lonely2/korvath"
for f in levels/notes.tmp-1 saves.drr.tmp-55 saves/photo.old-3-4 letter.txt; do
    echo "the player's own" >"$lonely2/$f"
done
touch -d '2001-02-03 04:05:06' "$lonely2"/levels/* "$lonely2"/saves/* "$lonely2"/*
lonely2_before=$(state "$lonely2")
start lonely2 "$lonely2/korvath"
await "a binary without its data beside the player's levels did not say so" saysText lonely2 \
    "The game's data folder \"$work/lonely2/share/games/korvath\" is missing"
stop
[ "$(state "$lonely2")" = "$lonely2_before" ] || fail "a binary without its data changed the folder beside it"

# The player's levels folder a link into the installed data, and a journal of
# a crashed batch naming a file there: the start is refused, naming the
# folder, and undoes nothing through the link.
mv "$player/levels" "$work/levels-away"
ln -s "$data/levels" "$player/levels"
printf 'korvath journal 1\nfile levels/map1-1.dat\nnew levels/map1-1.dat.tmp-0123456789abcdef\nnone\nend 1\n' \
    >"$player/korvath.journal"
start intodata
await "a levels folder linked into the data was not refused" saysText intodata \
    "The folder \"$player/levels\", where the game keeps the player's files, is a folder of the game's data folder \"$data\""
stop
[ "$(snapshot)" = "$before" ] || fail "a start with levels linked into the data changed the installed files"
[ -e "$player/korvath.journal" ] || fail "a refused start undid the journal"
rm "$player/levels" "$player/korvath.journal"
mv "$work/levels-away" "$player/levels"

# A new game on the installed game.
newGame
[ "$(snapshot)" = "$before" ] || fail "the installed files changed"

# Starting over as the README says: the player's folder deleted. The game
# starts whole from the installed data and plays. A folder of the player's
# named "levels" beside the program, with files of a writer's naming in and
# beside it, changes nothing of that, and stays as it was.
rm -rf "$HOME/.local/share/korvath"
mkdir -p "$prefix/bin/levels" "$prefix/bin/tools"
for f in notes.tmp-20240101 backup.old-1-2 tools/run.tmp-42 levels/map1-1.dat.tmp-0123456789abcdef; do
    echo "the player's own" >"$prefix/bin/$f"
done
programs() { (cd "$prefix/bin" && find . -printf '%p %y %s %i %T@\n' | sort); }
programs_before=$(programs)
start over
await "the start after deleting the player's folder made none" ready
running "${pids[0]}" || fail "the game ended at its start after the player's folder was deleted"
whole over
complete
stop
newGame
[ "$(programs)" = "$programs_before" ] || fail "the game changed the program's folder"

# A copy of the build's staged folder, its mark with it, in the install's
# prefix, beside the installed share/games/korvath: a build's, played in
# place. It locks its own folder, a second start of it is refused, and the
# player's folder is none of its business.
cp -a "$stage" "$prefix/korvath"
players_before=$(tree)
start copy "$prefix/korvath/korvath"
copy=${pids[0]}
locks() { grep -q " $1 [0-9a-f]*:[0-9a-f]*:$(stat -c %i "$2") " /proc/locks; }
await "a copy of the staged folder did not lock its folder" locks "$copy" "$prefix/korvath"
start copy2 "$prefix/korvath/korvath"
await "a second start of the copy was not refused" saysText copy2 \
    "Korvath is already running with the game folder $prefix/korvath."
running "$copy" || fail "the copy of the staged folder ended: $(cat "$work/copy.log")"
stop
[ "$(tree)" = "$players_before" ] || fail "a copy of the staged folder changed the player's folder"
rm -rf "$prefix/korvath"

# No display to open a window on: the game ends by itself with status 1, the
# last line saying so, never with Qt's abort; a start, one to a display that
# cannot be opened, and a refused one after its refusal.
nowindow="korvath: there is no display to open a window on"
noDisplay() {
    local status=0
    timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$work/nodisplay.log" 2>&1 || status=$?
    [ "$status" = 1 ] || fail "with no display the game ended with $status: $(cat "$work/nodisplay.log")"
    tail -n 1 "$work/nodisplay.log" | grep -qF "$nowindow: " ||
        fail "with no display the game did not say so last: $(cat "$work/nodisplay.log")"
}
noDisplay "$prefix/bin/korvath"
[ "$(wc -l <"$work/nodisplay.log")" = 1 ] || fail "with no display the game said more: $(cat "$work/nodisplay.log")"
noDisplay DISPLAY=:77 "$prefix/bin/korvath"
[ "$(wc -l <"$work/nodisplay.log")" = 1 ] || fail "with no display to open the game said more: $(cat "$work/nodisplay.log")"
noDisplay "$lonely2/korvath"
[ "$(head -n 1 "$work/nodisplay.log")" = "korvath: Korvath cannot start." ] ||
    fail "a refused start with no display did not say so first: $(cat "$work/nodisplay.log")"
saysText nodisplay "The game's data folder \"$work/lonely2/share/games/korvath\" is missing." ||
    fail "a refused start with no display did not say why: $(cat "$work/nodisplay.log")"
[ "$(state "$lonely2")" = "$lonely2_before" ] || fail "a refused start with no display changed the folder beside it"
# A window system that starts with no screen (a framebuffer that is not
# there): the same one line naming it, never a crash.
status=0
timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0 "$prefix/bin/korvath" \
    >"$work/noscreen.log" 2>&1 || status=$?
[ "$status" = 1 ] || fail "with no screen the game ended with $status: $(cat "$work/noscreen.log")"
[ "$(cat "$work/noscreen.log")" = 'korvath: there is no screen to open a window on: the window system "linuxfb" has none' ] ||
    fail "with no screen the game did not say so in one line: $(cat "$work/noscreen.log")"

[ "$(snapshot)" = "$before" ] || fail "the installed files changed"

# A packager's configure with absolute install folders, one configure a row:
# the data goes where the installed program looks for it, in the data folder
# given, and with DESTDIR all of it goes under DESTDIR and nowhere else. Each
# tree takes the main build's staged folder instead of a build of its own: the
# program looks for its data by the same path from its folder.
listing() { (cd "$1" && find . -type f -printf '%P\n' | sort); }
# The files an install puts under its folders, each name after the given start.
expected() {
    (printf '%s\n' bin/korvath share/applications/korvath.desktop share/icons/hicolor/32x32/apps/korvath.png &&
        listing "$data" | sed 's|^|share/games/korvath/|') | sed "s|^|$1|" | sort
}
root=$work/absolute/usr
absoluteSettled() { ready || failed "absolute$row" >/dev/null || ! running "${pids[0]}"; }
row=0
for folders in "-DCMAKE_INSTALL_BINDIR=$root/bin -DCMAKE_INSTALL_DATAROOTDIR=$root/share" \
    "-DCMAKE_INSTALL_DATADIR=$root/share"; do
    row=$((row + 1))
    tree=$work/absolute-build$row destdir=$work/destdir$row
    # shellcheck disable=SC2086
    "$cmake" -S "$source" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_INSTALL_PREFIX="$root" $folders >/dev/null
    cp -a "$stage" "$tree/"
    DESTDIR=$destdir "$cmake" --install "$tree" >/dev/null
    [ "$(listing "$destdir")" = "$(expected "${root#/}/")" ] && [ ! -e "$root" ] ||
        fail "a DESTDIR install with $folders put the data in $(find "$destdir" -name saves.drr -printf '%h ')"
    "$cmake" --install "$tree" >/dev/null
    [ "$(listing "$root")" = "$(expected "")" ] ||
        fail "an install with $folders put the data in $(find "$work/absolute" -name saves.drr -printf '%h ')"
    export XDG_DATA_HOME=$work/absolute-home$row
    start absolute$row "$root/bin/korvath"
    await "the game installed with $folders did not settle" absoluteSettled
    ready || fail "the game installed with $folders did not start: $(cat "$work/absolute$row.log")"
    whole absolute$row
    stop
    unset XDG_DATA_HOME
    rm -rf "$root"
done

# An install under an administrator's umask, 027, into a fresh prefix: every
# folder it makes, the prefix and the folder above it among them, can be read
# and entered by all, and every file read by all.
(umask 027 && "$cmake" --install "$build" --prefix "$work/strict/usr" >/dev/null)
closed=$(find "$work/strict" \( -type d ! -perm -o+rx \) -o \( -type f ! -perm -o+r \))
[ -z "$closed" ] || fail "an install under umask 027 left what others cannot read: $closed"
echo "install check: the game installed into ~/.local plays without writing its installed files"
