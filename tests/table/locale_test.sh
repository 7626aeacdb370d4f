#!/usr/bin/env bash
# fendu-table's numbers are the same bytes whatever the user's locale, run by CTest as
# table.Locales:
#
#   locale_test.sh FENDU_TABLE
#
# Tables in every format (booklet, standard and their difference), a verdict, a worksheet and an
# error message, under C.UTF-8, LANG=zh_CN.UTF-8 and
# LC_ALL=de_DE.UTF-8 (a decimal comma). Only the language of the titles and messages follows the
# locale: with --language en every locale gives the bytes of C.UTF-8, and LANG=zh_CN.UTF-8 alone
# gives those of --language zh. Exits 77 (skipped) when a locale is not installed, unless
# CI is set: scripts/install-deps.sh generates them.
set -uo pipefail

if (($# != 1)); then
    echo "usage: $0 FENDU_TABLE" >&2
    exit 2
fi
bin=$1

for wanted in zh_CN de_DE; do
    if ! locale -a 2>/dev/null | grep -qi "^$wanted\.utf-\?8$"; then
        echo "locale $wanted.UTF-8 is not installed (scripts/install-deps.sh makes it)"
        [[ -n ${CI:-} ]] && exit 1
        exit 77
    fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/fendu-table-locale.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cases=(
    "K"
    "Pt100 --step 0.1 --format markdown"
    "K --reverse --step 0.01 --format csv"
    "BA1 --reverse --step 0.1"
    "K --to 1373"
    "K --tolerance 2 --reference-junction 25 --format csv"
    "Pt100 --reverse --at 138.51"
    "K --standard --reference-junction 23.5 --reverse --step 0.1"
    "J --compare --format markdown"
    "Pt100 --tolerance A --check 100=138.51 --check 200=175.9"
    "K --sheet --tolerance 2 --points 0,100,400 --reference-junction 25.5"
)
failures=0
# same ARGS_TEXT SETTING EXTRA...: the output under SETTING equals that under C.UTF-8 with EXTRA.
same() {
    local args=$1 setting=$2
    shift 2
    # shellcheck disable=SC2086 # the arguments are split on purpose
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$bin" $args "$@" >"$tmp/c.out" 2>"$tmp/c.err"
    # shellcheck disable=SC2086
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES "$setting" "$bin" $args >"$tmp/l.out" 2>"$tmp/l.err"
    if ! cmp -s "$tmp/c.out" "$tmp/l.out" || ! cmp -s "$tmp/c.err" "$tmp/l.err"; then
        echo "FAIL: fendu-table $args differs under $setting from C.UTF-8 $*:"
        diff "$tmp/c.out" "$tmp/l.out" | head -n 5
        diff "$tmp/c.err" "$tmp/l.err" | head -n 5
        failures=$((failures + 1))
    fi
}
for args in "${cases[@]}"; do
    same "$args --language en" "LANG=zh_CN.UTF-8"
    same "$args" "LC_ALL=de_DE.UTF-8"
    same "$args" "LANG=zh_CN.UTF-8" --language zh
done

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
