#!/bin/sh
# The standard functions per call against their floors under Node's WASI: bench/core/
# standard_per_call.cpp compiled for wasm32-wasi against the web preset's core (build/web, built
# first if missing) and run under Node, its figures as the native program's. The floors and the
# timing loop are compiled as the page's core is (-Os, MinSizeRel), so that neither side gains.
#
#   bench/core/standard_wasi.sh
set -eu
cd "$(dirname "$0")/../.."
build=build/web
if [ ! -f "$build/core/libfendu_core.a" ]; then
    cmake --preset web >/dev/null
    cmake --build --preset web --target fendu_core >/dev/null
fi
program="$build/standard_per_call.wasm"
clang++-14 --target=wasm32-wasi -std=c++20 -Os -fno-exceptions -ffp-contract=off \
    -Icore/include -Icore/src -Ibench/core \
    bench/core/standard_per_call.cpp bench/core/standard_floors.cpp "$build/core/libfendu_core.a" \
    -o "$program"
node --no-warnings --input-type=module -e "
import { runWasi } from './web/tests/wasi.mjs';
const { status, stdout, stderr } = await runWasi('$program', []);
process.stdout.write(stdout);
process.stderr.write(stderr);
process.exit(status);
"
