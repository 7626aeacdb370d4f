#!/usr/bin/env bash
# Renders the maker artwork of ui/resources from its SVG sources into the PNGs committed beside
# them, so that the build needs neither an SVG renderer nor Qt's SVG plugin. Needs rsvg-convert
# (Debian package librsvg2-bin). Run it after editing fendu-icon.svg or fendu-logo.svg.
set -euo pipefail
cd "$(dirname "$0")/../ui/resources"

command -v rsvg-convert >/dev/null || {
    echo "render-artwork: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2
    exit 1
}

for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" fendu-icon.svg -o "fendu-icon-$size.png"
done

# The logo is shown at 126 x 68 device-independent pixels; one file per device pixel ratio.
rsvg-convert --width 126 --height 68 fendu-logo.svg -o fendu-logo.png
rsvg-convert --width 252 --height 136 fendu-logo.svg -o fendu-logo@2x.png
rsvg-convert --width 378 --height 204 fendu-logo.svg -o fendu-logo@3x.png
