#!/bin/sh
# The layers of the source tree, read off the #include lines:
# - the services include of the game core only its seam headers (the
#   interfaces named *_iface.hpp and the few plain headers listed below), so
#   core/ and services/ never include each other in a circle;
# - a seam header includes no service and of the core only other seam headers;
# - the engine includes nothing of the game and names no part of it.
# Usage: layering_test.sh <source root>
set -u
root=$1
cd "$root" || exit 1
fails=0
fail() {
    echo "$1"
    fails=$((fails + 1))
}

is_seam() {
    case "$1" in
        core/*_iface.hpp | core/settings_section.hpp | core/world_scene.hpp | core/palette.hpp | core/scene_keys.hpp) return 0 ;;
    esac
    return 1
}

# The project headers a file includes, one a line.
includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

for f in services/*.hpp services/*.cpp; do
    for inc in $(includes "$f"); do
        case "$inc" in
            core/*) is_seam "$inc" || fail "$f includes $inc, which is not a seam header of the core" ;;
        esac
    done
done

for f in core/*.hpp; do
    is_seam "$f" || continue
    for inc in $(includes "$f"); do
        case "$inc" in
            services/*) fail "seam header $f includes the service header $inc" ;;
            core/*) is_seam "$inc" || fail "seam header $f includes $inc, which is not a seam header" ;;
        esac
    done
done

for f in $(find engine -name '*.hpp' -o -name '*.cpp'); do
    for inc in $(includes "$f"); do
        case "$inc" in
            engine/*) ;;
            */*) fail "$f includes $inc from outside the engine" ;;
        esac
    done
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
