#!/usr/bin/env bash
# fendu-table's manual under any locale, run by CTest as table.ManPage: troff finds every
# character it is given (℃ falls back to a degree sign and C where the device has no ℃, to
# "degC" on plain ASCII), and under a UTF-8 locale ℃ stands as it is.
#
#   man_page_test.sh FENDU_TABLE_1      the generated page; exit 77 (skipped) without man
set -uo pipefail

if (($# != 1)); then
    echo "usage: $0 FENDU_TABLE_1" >&2
    exit 2
fi
page=$1
command -v man >/dev/null || { echo "man is not installed"; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/fendu-table-man.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

failures=0
for locale in C C.UTF-8; do
    LC_ALL=$locale MANWIDTH=80 man -l "$page" >"$tmp/out" 2>"$tmp/err"
    if [[ -s $tmp/err ]]; then
        echo "FAIL: LC_ALL=$locale: $(head -n3 "$tmp/err")"
        failures=$((failures + 1))
    fi
    # "type B from 50 ℃": a degree of some form follows the 50.
    if ! grep -Eq 'type B from 50 +(℃|°C|degC)' "$tmp/out"; then
        echo "FAIL: LC_ALL=$locale: no degree after 50: $(grep -m1 'type B from 50' "$tmp/out")"
        failures=$((failures + 1))
    fi
done
grep -q 'type B from 50 ℃' "$tmp/out" || { echo "FAIL: C.UTF-8 lost ℃"; failures=$((failures + 1)); }

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
