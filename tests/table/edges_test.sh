#!/usr/bin/env bash
# fendu-table at the edges of its tables, run by CTest as table.Edges: ranges that end or start
# at 0, and spans that do not fill whole rows (the rows are whole, the entries outside the span
# blank; CSV lists the span alone), forward and reverse; the calibration worksheets of both
# families in both languages and every format; the booklet against the standard. Each case's standard output must equal
# its fixture tests/table/edges/NAME.txt byte for byte, with exit status 0 and nothing on
# standard error.
#
#   edges_test.sh FENDU_TABLE            compares
#   edges_test.sh FENDU_TABLE --write    rewrites the fixtures (read the diff before committing)
set -uo pipefail

if (($# < 1 || $# > 2)) || { (($# == 2)) && [[ $2 != --write ]]; }; then
    echo "usage: $0 FENDU_TABLE [--write]" >&2
    exit 2
fi
bin=$1 write=${2-}
fixtures=$(cd "$(dirname "$0")" && pwd)/edges

# NAME ARGUMENTS...
cases=(
    "forward_ends_at_zero K --from -20 --to 0"
    "forward_starts_at_zero K --from 0 --to 20"
    "forward_partial_rows_across_zero K --from -13 --to 4"
    "forward_tenths_partial_rows Pt100 --step 0.1 --from -1 --to 1"
    "forward_csv_span_alone K --from -13 --to 4 --format csv"
    "reverse_ends_at_zero K --reverse --step 0.01 --from -0.2 --to 0"
    "reverse_starts_at_zero K --reverse --step 0.01 --from 0 --to 0.2"
    "reverse_partial_rows_across_zero K --reverse --step 0.01 --from -0.13 --to 0.04"
    "reverse_partial_rows_markdown K --reverse --step 0.01 --from 0.03 --to 0.17 --format markdown"
    "reverse_partial_rows_ohms Pt100 --reverse --step 0.1 --from 99.7 --to 100.3"
    "halves_without_empty_rows Pt100 --step 0.1 --from -2 --to 1 --width 60"
    "sheet_thermocouple_en K --sheet --tolerance 2 --points 0,100,200,400,800 --reference-junction 23.5"
    "sheet_thermocouple_zh K --sheet --tolerance 2 --points 0,100,200,400,800 --language zh"
    "sheet_rtd_en Pt100 --sheet --tolerance A --from 0 --to 400 --step 50 --page-length 24"
    "sheet_rtd_zh Pt100 --sheet --tolerance A --points -50,0,100.5 --language zh"
    "sheet_markdown Pt100 --sheet --tolerance B --points 0,100 --format markdown"
    "sheet_csv K --sheet --points 0,100 --reference-junction 25 --format csv"
    "sheet_standard Pt100 --sheet --standard --tolerance f0.15 --points -30,0,100,300"
    "compare_forward J --compare"
    "compare_reverse K --compare --reverse --step 0.01 --from -0.2 --to 0.3 --reference-junction 23.5"
    "standard_markdown T --standard --from -10 --to 10 --format markdown"
)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/fendu-table-edges.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

failures=0
for line in "${cases[@]}"; do
    read -r -a words <<<"$line"
    name=${words[0]}
    arguments=("${words[@]:1}")
    "$bin" "${arguments[@]}" >"$tmp/out" 2>"$tmp/err"
    status=$?
    if ((status != 0)) || [[ -s $tmp/err ]]; then
        echo "FAIL: fendu-table ${arguments[*]}: exit status $status, '$(cat "$tmp/err")'"
        failures=$((failures + 1))
        continue
    fi
    if [[ $write == --write ]]; then
        cp "$tmp/out" "$fixtures/$name.txt"
    elif ! diff -u "$fixtures/$name.txt" "$tmp/out" >"$tmp/diff"; then
        echo "FAIL: fendu-table ${arguments[*]} differs from edges/$name.txt:"
        cat "$tmp/diff"
        failures=$((failures + 1))
    fi
done

if ((failures)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all ${#cases[@]} cases as their fixtures"
