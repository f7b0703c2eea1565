#!/bin/sh
# Renders a picture of each element alone, for docs/patterns.md: the key Q
# given the element as its pattern, 240 ticks after it is pressed, at half
# size.   render_elements.sh MOIRELIGHT CONVERT OUT_DIR ELEMENT...
set -eu
binary=$1 convert=$2 out=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for element in "$@"; do
  "$binary" --headless --seed 7 --pattern "Q=$element" --keys '@2 Enter @10 Q' --ticks 250 \
    --screenshot "$work/$element.png"
  "$convert" "$work/$element.png" -filter Box -resize 50% -strip "$out/$element.png"
done
