#!/usr/bin/env bash
# fendu-table --record through its command line, run by CTest as table.RecordCommandLine:
#
#   record_line_test.sh FENDU_TABLE EXAMPLES
#
# The two examples of EXAMPLES (docs/examples) run from another folder: their exit statuses, R0,
# R100 and Δt, the budget, 修正值 at 400, 600 and 800 ℃, the Chinese record; a failing point's
# exit status 3; and each refusal's one line on standard error with exit status 2.
set -uo pipefail

if (($# != 2)); then
    echo "usage: $0 FENDU_TABLE EXAMPLES" >&2
    exit 2
fi
bin=$1 examples=$2

source "$(dirname "$0")/program_checks.sh"

# run ARGS...: the exit status in $status, the output in $tmp/out and $tmp/err; run from $tmp/work,
# so that a path the record names is found beside the record, not in the working folder.
mkdir -p "$tmp/work" "$tmp/lab"
run() {
    (cd "$tmp/work" && "$bin" "$@") >"$tmp/out" 2>"$tmp/err"
    status=$?
}

# has TEXT...: each TEXT in the last output.
has() {
    local text
    for text in "$@"; do
        grep -qF -- "$text" "$tmp/out" || fail "$shown: no '$text' in the output"
    done
}

# The Pt100 of class A against an SPRT: JJG 229's R0 and R100, the budget, a pass.
shown="--record pt100-a-record.toml"
run --record "$examples/pt100-a-record.toml"
((status == 0)) || fail "$shown: exit status $status, wanted 0: $(cat "$tmp/err")"
has "R0 = 100.01150 Ω, Δt = 0.029 ℃" "R100 = 138.54240 Ω, Δt = 0.097 ℃" \
    "Uncertainty budget 0.0 ℃" "standard's certificate    normal               0.006 ℃" \
    "Combined uc" "Verdict: pass" "page 2 of 2"
# Chinese by --language and by the locale, the same record.
shown="--record pt100-a-record.toml --language zh"
run --record "$examples/pt100-a-record.toml" --language zh
cp "$tmp/out" "$tmp/zh"
has "工业铂、铜热电阻检定记录" "测量不确定度" "R0 = 100.01150 Ω"
shown="LANG=zh_CN.UTF-8 --record pt100-a-record.toml"
LANG=zh_CN.UTF-8 run --record "$examples/pt100-a-record.toml"
cmp -s "$tmp/out" "$tmp/zh" || fail "$shown: not the record of --language zh"
# JSON and CSV.
shown="--record pt100-a-record.toml --format json"
run --record "$examples/pt100-a-record.toml" --format json
has '"pass": true'
run --record "$examples/pt100-a-record.toml" --format csv
[[ $(head -c 3 "$tmp/out") == $'\xEF\xBB\xBF' ]] || fail "--format csv: no byte-order mark"

# The type K against a standard S: the deviation and 修正值 at 400, 600 and 800 ℃.
shown="--record k-record.toml --language zh"
run --record "$examples/k-record.toml" --language zh
((status == 0)) || fail "$shown: exit status $status, wanted 0: $(cat "$tmp/err")"
has "廉金属热电偶检定记录" "修正值" \
    "    400.0   0.0244    0.577     -0.577" \
    "    600.0  -0.0075   -0.177      0.177" \
    "    800.0   0.0514    1.254     -1.254" \
    "    400.0          3.26515      400.402"

# A record beside its files in another folder, its sensor 0.1 Ω high at 100 ℃: Δt 0.36 ℃ of
# class A's ±0.35 ℃ there fails, exit 3.
cp "$examples/sprt-5187.toml" "$examples/pt100-a-readings.csv" "$tmp/lab/"
cp "$examples/pt100-a-record.toml" "$tmp/lab/aa.toml"
sed 's/,138\.53/,138.63/' "$examples/pt100-a-readings.csv" >"$tmp/lab/pt100-a-readings.csv"
shown="--record lab/aa.toml"
(cd "$tmp" && "$bin" --record lab/aa.toml) >"$tmp/out" 2>"$tmp/err"
status=$?
((status == 3)) || fail "$shown: exit status $status, wanted 3: $(cat "$tmp/err")"
has "fail"

# Refusals, each through the command line.
record() { # record NAME TEXT: a record in $tmp/lab
    printf '%s' "$2" >"$tmp/lab/$1"
}
head='[sensor]
type = "Pt100"
class = "A"
[standard]
file = "sprt-5187.toml"
[method]
reduction = "jjg229"
'
record no-readings.toml "$head"'[[point]]
nominal = 0
sensor = [100.0131]
'
refused "record $tmp/lab/no-readings.toml: point 1: no readings of the standard" \
    --record "$tmp/lab/no-readings.toml"
record no-standard.toml '[sensor]
type = "Pt100"
class = "A"
[[point]]
nominal = 0
sensor = [100.0131]
'
refused "record $tmp/lab/no-standard.toml: standard: is missing: readings need a standard" \
    --record "$tmp/lab/no-standard.toml"
record invalid.toml "$head"'[[point]]
nominal = -10
standard = [24.5]
sensor = [96.09]
'
refused "record $tmp/lab/invalid.toml: point 1: the standard is not valid at -10 ℃ (allowed: 0 .. 419.527 ℃)" \
    --record "$tmp/lab/invalid.toml"
record escape.toml '[sensor]
type = "Pt100"
class = "A"
[standard]
file = "../sprt-5187.toml"
'
cp "$examples/sprt-5187.toml" "$tmp/"
refused "record $tmp/lab/escape.toml: standard.file: is not a relative path beside the record (no leading /, no .., \\ or :)" \
    --record "$tmp/lab/escape.toml"
record unreadable.toml '[sensor]
type = "Pt100"
class = "A"
[standard]
file = "none.toml"
'
refused "record $tmp/lab/unreadable.toml: none.toml: cannot be read" \
    --record "$tmp/lab/unreadable.toml"
refused "cannot read the record file $tmp/lab/absent.toml" --record "$tmp/lab/absent.toml"
# The sensor file found beside the record only: the record run from the folder where the sensor
# file is not, by a relative path, still finds it.
cp "$examples/sprt-5187.toml" "$tmp/work/"
rm "$tmp/lab/sprt-5187.toml"
refused "record ../lab/no-readings.toml: sprt-5187.toml: cannot be read" \
    --record ../lab/no-readings.toml
refused "--record takes everything from the record file; leave out --tolerance" \
    --record x.toml --tolerance A
refused "--record takes the type from the record; leave out K" K --record x.toml
refused "unknown format 'html' for --record; the formats are text, markdown, csv and json" \
    --record x.toml --format html
refused "记录文件 $tmp/lab/no-standard.toml：standard：缺少标准器：读数需有标准器" \
    --record "$tmp/lab/no-standard.toml" --language zh

finish "fendu-table --record"
