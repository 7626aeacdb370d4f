#!/usr/bin/env bash
# Builds the benchmarks (release settings, own build directory) and runs them all: the core's entry
# boxes and number text, fendu-table's tables, keystroke to repaint and long pastes offscreen,
# start-up and memory offscreen and under Xvfb, and the page in headless Chromium. Every figure stands beside its floor, measured in
# the same run. The report is printed and kept in build/bench-release/last-run.txt.
#
#   bench/run.sh            full run (a few minutes)
#   bench/run.sh --quick    a short run that only shows that everything still works
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[[ "${1:-}" == "--quick" ]] && quick=1

scripts/install-deps.sh

build=build/bench-release
cmake --preset release -B "$build" -DFENDU_WITH_BENCH=ON >/dev/null
cmake --build "$build"

out="$build/last-run.txt"
: >"$out"
say() { printf '%s\n' "$*" | tee -a "$out"; }
# Qt's chatter on stderr (no runtime directory, size hints) is not part of the report.
quiet() { grep -v -E 'XDG_RUNTIME_DIR|propagateSizeHints' >&2 || true; }

say "fendu benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC')"
say "CPU:      $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores"
say "OS:       $(. /etc/os-release && echo "$PRETTY_NAME"), kernel $(uname -r)"
say "Compiler: $(g++ --version | head -1)"
say "Qt:       $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)"
# Other work on the machine shows in the figures; the ratios, taken in the same run, much less.
say "Load:     $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the start"
say ""

if [[ -x "$build/bench/fendu_bench_core" ]]; then
    if ((quick)); then
        core_args=(--benchmark_repetitions=2 --benchmark_min_time=0.01)
    else
        core_args=()
    fi
    "$build/bench/fendu_bench_core" "${core_args[@]}" >"$build/core-bench.txt" 2>&1
    # The summary after Google Benchmark's own table.
    sed -n '/^Per entry/,$p' "$build/core-bench.txt" | tee -a "$out"
    say ""
    # The standard functions beside the booklet's conversions.
    "$build/bench/fendu_bench_standard" "${core_args[@]}" >"$build/standard-bench.txt" 2>&1
    sed -n '/^Standard against booklet/,$p' "$build/standard-bench.txt" | tee -a "$out"
    say ""
    # The standard functions per call against their plain double floors, natively and under WASI.
    say "Standard per call against double Horner (forward) and three Newton steps (reverse), native:"
    "$build/bench/fendu_bench_standard_per_call" | tee -a "$out"
    if command -v clang++-14 >/dev/null && command -v node >/dev/null; then
        say "The same under Node's WASI:"
        bench/core/standard_wasi.sh | tee -a "$out"
    fi
    say ""
else
    say "core benchmarks not built (Google Benchmark missing)"
fi

# fendu-table: in memory beside to_chars alone, and the program itself.
if ((quick)); then table_runs=1; else table_runs=9; fi
"$build/bench/fendu_bench_table" "$table_runs" "$build/table/fendu-table" | tee -a "$out"
say ""

window="$build/bench/window"
if [[ -x "$window/fendu_bench_keystroke" ]]; then
    if ((quick)); then keystrokes=200 pastes=2 runs=3; else keystrokes=10000 pastes=9 runs=31; fi
    QT_QPA_PLATFORM=offscreen "$window/fendu_bench_keystroke" "$keystrokes" "$pastes" \
        2> >(quiet) | tee -a "$out"
    say ""
    # The same-pixels floor counts only while it grabs exactly as Form1 does, on each platform.
    same_offscreen=$(QT_QPA_PLATFORM=offscreen "$window/fendu_bench_same_pixels" 2> >(quiet)) || true
    say "offscreen: $same_offscreen"
    startup=("$window/fendu_bench_startup" "$window/fendu_bench_startup_form"
        "$window/fendu_bench_startup_floor" "$runs")
    if [[ $same_offscreen == "same pixels: yes"* ]]; then
        QT_QPA_PLATFORM=offscreen "${startup[@]}" offscreen 2> >(quiet) | tee -a "$out"
    else
        say "the same-pixels floor differs from Form1 offscreen: start-up not timed"
    fi
    say ""
    if command -v xvfb-run >/dev/null 2>&1; then
        xvfb() { xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb "$@"; }
        same_xvfb=$(xvfb "$window/fendu_bench_same_pixels" 2> >(quiet)) || true
        say "Xvfb: $same_xvfb"
        if [[ $same_xvfb == "same pixels: yes"* ]]; then
            xvfb "${startup[@]}" Xvfb 2> >(quiet) | tee -a "$out"
        else
            say "the same-pixels floor differs from Form1 under Xvfb: start-up not timed"
        fi
    else
        say "xvfb-run not found: start-up under Xvfb skipped"
    fi
    say ""
    if command -v valgrind >/dev/null 2>&1; then
        # Instructions up to the first-paint report, which the clock of a shared machine blurs.
        instructions() {
            local dir
            dir=$(mktemp -d)
            QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$dir/out.%p" \
                --dump-before='*FirstPaintFilter::Report*' "$@" >/dev/null 2>&1
            sed -n 's/^summary: //p' "$dir"/out.*.1
            rm -r "$dir"
        }
        form=$(instructions "$window/fendu_bench_startup_form")
        same=$(instructions "$window/fendu_bench_startup_floor" 568 325 same)
        labels=$(instructions "$window/fendu_bench_startup_floor" 568 325 labels)
        empty=$(instructions "$window/fendu_bench_startup_floor" 568 325 empty)
        ratio() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
        millions() { LC_ALL=C awk -v a="$1" 'BEGIN { printf "%.1f", a / 1e6 }'; }
        say "Instructions to the first paint (offscreen, callgrind), millions:"
        say "  Form1 $(millions "$form"), same pixels $(millions "$same") (Form1/this" \
            "$(ratio "$form" "$same")), Chinese labels $(millions "$labels") (Form1/this" \
            "$(ratio "$form" "$labels")), empty window $(millions "$empty") (Form1/this" \
            "$(ratio "$form" "$empty"))"
    else
        say "valgrind not found: instructions to the first paint skipped"
    fi
else
    say "window benchmarks not built (no Qt window library)"
fi

# The page in headless Chromium: its own build (the web preset) and npm packages.
say ""
cmake --preset web >/dev/null
cmake --build --preset web --target fendu_page fendu_site >/dev/null
(cd web && npm ci --no-audit --no-fund >/dev/null)
say "The page, build/web/fendu.html:"
node bench/web/page.mjs $( ((quick)) && echo --quick) build/web/fendu.html | sed 's/^/  /' |
    tee -a "$out"
say "Where the page's opening goes:"
node bench/web/phases.mjs $( ((quick)) && echo --quick) build/web/fendu.html | sed 's/^/  /' |
    tee -a "$out"
say "The site, build/web/site:"
node bench/web/site.mjs $( ((quick)) && echo --quick) build/web/site | sed 's/^/  /' |
    tee -a "$out"
say "The table view's largest table, build/web/fendu.html:"
node bench/web/table.mjs $( ((quick)) && echo --quick) build/web/fendu.html | sed 's/^/  /' |
    tee -a "$out"

echo
echo "report kept in $out"
