#!/bin/sh
# Contact sheet of baked sprites for looking at art (a local tool: it needs
# ImageMagick, which neither the build nor the tests use).
#
#   tools/contact_sheet.sh OUT.png DATA_DIR name:frames [name:frames ...]
#
# Each sprite's frames are laid out apart, with a 16x20 person (npc_3's
# first frame, or a grey block before it exists) standing beside them for
# scale, and the set is shown on a neutral ground and over grass, sand and
# water, scaled 3x with nearest-neighbour.
set -e
out=$1; data=$2; shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

person="$tmp/person.png"
if [ -f "$data/assets/npc_3.png" ]; then
  convert "$data/assets/npc_3.png" -crop 16x20+0+0 +repage "$person"
else
  convert -size 16x20 xc:none -fill '#3b3440' -draw 'rectangle 5,1 10,18' "$person"
fi

rows=""
i=0
for strip in "$@"; do
  name=${strip%:*}; frames=${strip#*:}
  png="$data/assets/$name.png"
  if [ ! -f "$png" ]; then echo "missing $png" >&2; continue; fi
  w=$(identify -format %w "$png"); h=$(identify -format %h "$png")
  fw=$((w / frames))
  convert "$png" -crop "${fw}x${h}" +repage -background none -gravity east \
    -splice 6x0 -gravity south +append +repage "$tmp/f.png"
  convert "$person" -background none -gravity east -splice 6x0 "$tmp/p.png"
  convert "$tmp/p.png" "$tmp/f.png" -background none -gravity south +append \
    -gravity northwest -splice 0x8 -gravity southeast -splice 6x4 +repage "$tmp/row$i.png"
  rows="$rows $tmp/row$i.png"
  i=$((i + 1))
done
[ -n "$rows" ] || exit 1
# shellcheck disable=SC2086
convert $rows -background none -gravity west -append +repage "$tmp/set.png"
for bg in '#8a8a8a' '#4f9a44' '#e2cf9e' '#2f7f9a'; do
  convert "$tmp/set.png" -background "$bg" -flatten +repage "$tmp/bg_${bg#\#}.png"
done
# Wide sets stack their grounds top to bottom, tall ones side by side.
sw=$(identify -format %w "$tmp/set.png"); sh=$(identify -format %h "$tmp/set.png")
if [ "$sw" -gt "$sh" ]; then join="-splice 0x4 -append"; else join="-splice 4x0 +append"; fi
# shellcheck disable=SC2086
convert "$tmp"/bg_8a8a8a.png "$tmp"/bg_4f9a44.png "$tmp"/bg_e2cf9e.png "$tmp"/bg_2f7f9a.png \
  -background '#222222' $join -filter point -resize "${SCALE:-300}%" "$out"
echo "$out"
