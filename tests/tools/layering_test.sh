#!/bin/sh
# The layers of the source tree, read off the #include lines. Each game
# folder has a rank; a file includes only its own folder and folders of a
# lower rank, so no two folders include each other:
#   engine       the engine layer; includes nothing of the game, names none of it
#   core/rules   rule tables and constants; include nothing of the game
#   text         the language list and the text tables
#   seams        the interfaces between the game object, its services and scenes
#   services, platform
#   core         the game object
#   ui           the drawing kit shared by the HUD, the front screens and films
#   story, menus the film player and journal; the front menu and its screens
#   hud          owns the front menu and the story journal
#   world        a world scene owns its HUD
#   scenes       the isles and the harbour city
#   dev          the developer runs
#   app          start-up wiring, above every game folder
# Usage: layering_test.sh <source root>
set -u
root=$1
cd "$root" || exit 1
fails=0
fail() {
    echo "$1"
    fails=$((fails + 1))
}

# The folder (layer) of a path, and its rank.
layer() {
    case "$1" in
        core/rules/*) echo rules ;;
        */*) echo "${1%%/*}" ;;
        *) echo top ;;
    esac
}
rank() {
    case "$1" in
        engine) echo 0 ;;
        rules) echo 1 ;;
        text) echo 2 ;;
        seams) echo 3 ;;
        services | platform) echo 4 ;;
        core) echo 5 ;;
        ui) echo 6 ;;
        story | menus) echo 7 ;;
        hud) echo 8 ;;
        world) echo 9 ;;
        scenes) echo 10 ;;
        dev) echo 11 ;;
        app) echo 12 ;;
        *) echo "" ;;
    esac
}

# The project headers a file includes, one a line.
includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

dirs="engine core text seams services platform ui story menus hud world scenes dev app"
for f in $(find $dirs -name '*.hpp' -o -name '*.cpp' | sort); do
    from=$(layer "$f")
    rf=$(rank "$from")
    for inc in $(includes "$f"); do
        to=$(layer "$inc")
        [ "$to" = "$from" ] && continue
        rt=$(rank "$to")
        # Generated headers and other includes without a game folder.
        [ -z "$rt" ] && continue
        if [ "$from" = rules ] || [ "$rt" -ge "$rf" ]; then
            fail "$f ($from) includes $inc ($to), which is not below it"
        fi
    done
done

# Outside core/ the money, the counters, the flags and the goal change only
# through Game's named operations (earn, pay, add_stat, mark, set_flag, ...);
# the developer runs in dev/ stage state by writing the fields themselves.
writes='Game\.(money|goal)[[:space:]]*([-+*/]?=[^=]|\+\+|--)|(\+\+|--)[[:space:]]*Game\.(money|goal)\b|Game\.(stats|flags)[[:space:]]*(\[|\.(insert|erase|clear|emplace|set_text|swap)\b|=[^=])'
hits=$(grep -rnE "$writes" --include='*.cpp' --include='*.hpp' seams services platform ui story menus hud world scenes app text)
[ -z "$hits" ] || fail "these write Game's money, counters, flags or goal by hand; use the named operations:
$hits"

# The save's form is a key table over the run record, and the player slots
# reach the run through their own small face: both read the rule tables and
# rules, never the game object.
for f in core/save_file.cpp core/profiles.hpp core/profiles.cpp; do
    includes "$f" | grep -qx 'core/game.hpp' && fail "$f includes core/game.hpp"
done

# Words of the game that the engine has no business knowing.
hits=$(grep -rniE 'isles|pelgaro|plimo|lindung|kelabu|egrek' engine)
[ -z "$hits" ] || fail "the engine names the game:
$hits"

if [ "$fails" -gt 0 ]; then
    echo "$fails layering fault(s)"
    exit 1
fi
echo "layers hold"
