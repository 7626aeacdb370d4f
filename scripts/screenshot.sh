#!/usr/bin/env bash
# Writes docs/window.png: the window as an X server shows it, under Xvfb at 96 dpi, with type K at
# 100 ℃ and Pt100 at 150 ℃ entered (ui/tools/screenshot.cpp). The README shows it, the AppStream
# metadata names it, and the window test looksAsTheScreenshot compares it with an offscreen grab
# after the same entries. Builds the screenshot helper in build/screenshot first. Needs xvfb and
# xauth (scripts/packages.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset dev -B build/screenshot >/dev/null
cmake --build build/screenshot --target fendu_screenshot

mkdir -p docs
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 \
    xvfb-run --auto-servernum --server-args="-screen 0 800x480x24 -dpi 96" \
    build/screenshot/ui/fendu_screenshot docs/window.png
echo "screenshot: docs/window.png"
