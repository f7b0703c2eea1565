#!/bin/sh
# Renders the program's own pictures for the desktop: icons in the usual
# hicolor sizes from a pattern's centre, and the screenshots the AppStream
# metadata names, at twice the size with sharp pixels as the window shows
# them.   render_pictures.sh MOIRELIGHT CONVERT OUT_DIR SIZES...
set -eu
binary=$1 convert=$2 out=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # name, then the headless run's options
  name=$1
  shift
  "$binary" --headless --seed 7 "$@" --screenshot "$work/$name.png"
}
shot icon --keys '@2 Enter @10 H' --ticks 900
shot auto-design --keys '@2 Enter' --ticks 3000
shot pattern --keys '@2 Enter @10 F' --ticks 900
shot title --ticks 200

# The circle, on a transparent ground: the black round it is flooded from
# the corners, so the black inside stays.
"$convert" "$work/icon.png" -gravity center -crop 460x460+0+0 +repage -fill none \
  -draw 'color 0,0 floodfill' -draw 'color 459,0 floodfill' \
  -draw 'color 0,459 floodfill' -draw 'color 459,459 floodfill' "$work/icon-round.png"
mkdir -p "$out/icons" "$out/screenshots"
for size in "$@"; do
  "$convert" "$work/icon-round.png" -filter Box -resize "${size}x$size" -strip \
    "$out/icons/$size.png"
done
for name in auto-design pattern title; do
  "$convert" "$work/$name.png" -scale 200% -strip "$out/screenshots/$name.png"
done
