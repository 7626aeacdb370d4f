# The checks the fendu-table scripts share, sourced after they have set $bin and before they
# define run: English messages unless a check asks for Chinese, a temporary folder $tmp removed at
# exit, fail, refused and finish.

unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8

tmp=$(mktemp -d "${TMPDIR:-/tmp}/fendu-table-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# refused MESSAGE ARGS...: run ARGS (the script's run), then exit status 2, MESSAGE as the only
# line on standard error, and standard output left empty.
refused() {
    local message=$1
    shift
    run "$@"
    local shown="fendu-table $*"
    ((status == 2)) || fail "$shown: exit status $status, wanted 2"
    [[ -s $tmp/out ]] && fail "$shown: wrote to standard output: $(head -c 200 "$tmp/out")"
    [[ $(cat "$tmp/err") == "fendu-table: $message" && $(wc -l <"$tmp/err") -eq 1 ]] ||
        fail "$shown: standard error is '$(cat "$tmp/err")', wanted 'fendu-table: $message'"
}

# finish WHAT: exit status 1 with the count of failed checks, else "ok: WHAT".
finish() {
    ((failures == 0)) || {
        echo "$failures check(s) failed"
        exit 1
    }
    echo "ok: $1"
}
