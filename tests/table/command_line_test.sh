#!/usr/bin/env bash
# The fendu-table program through its command line, run by CTest as table.CommandLine:
#
#   command_line_test.sh FENDU_TABLE VERSION
#
# Every bad argument gives its one line on standard error, exit status 2 and nothing on standard
# output; --help and --version answer on standard output; a K table by whole degrees; a failed
# write is reported, also one that shows only when the output is flushed.
set -uo pipefail

if (($# != 2)); then
    echo "usage: $0 FENDU_TABLE VERSION" >&2
    exit 2
fi
bin=$1 version=$2

source "$(dirname "$0")/program_checks.sh"

# run ARGS...: the program's exit status in $status, its output in $tmp/out and $tmp/err.
run() {
    "$bin" "$@" >"$tmp/out" 2>"$tmp/err"
    status=$?
}

types="the types are S R B K N E J T Pt10 Pt100 Pt1000 Cu10 Cu50 Cu100 BA1 BA2 G53 Pt500 Pt800"
options="the options are --from, --to, --step, --format, --reverse, --standard, --compare, \
--reference-junction, --tolerance, --at, --places, --check, --sheet, --points, --sensor, --fit, \
--fit-file, --rtp, --subrange, --deviation, --output, --width, --page-length, --record, --language, \
--help and --version"
k_degrees="give whole degrees from -150 to 1372 ℃"

# Type and arguments.
refused "no type given; $types, or --sensor FILE"
refused "unknown type 'X'; $types" X
refused "unknown type 'Pt'; $types" Pt --from 0
refused "unexpected argument 'J' after the type K; give one type" K J
# Options and their values.
refused "unknown option '--bogus'; $options" K --bogus
refused "unknown option '-f'; $options" K -f csv
refused "option --from needs a value (see --help)" K --from
refused "option --from is given twice; give it once" K --from 1 --from=2
refused "option --reverse is given twice; give it once" K --reverse --reverse
refused "option --reverse takes no value" K --reverse=yes
refused "unknown format 'html'; the formats are text, csv and markdown" K --format html
refused "unknown format 'CSV'; the formats are text, csv and markdown" K --format CSV
# Steps.
refused "--step '0.1' is not allowed for K; the steps are 1 ℃" K --step 0.1
refused "--step '2' is not allowed for K; the steps are 1 ℃" K --step 2
refused "--step '0.01' is not allowed for Pt100; the steps are 1 and 0.1 ℃" pt100 --step 0.01
refused "--step '0.0001' is not allowed for K with --reverse; the steps are 1, 0.1, 0.01 and 0.001 mV" \
    K --reverse --step 0.0001
refused "--step '0.001' is not allowed for Pt100 with --reverse; the steps are 1, 0.1 and 0.01 Ω" \
    Pt100 --reverse --step 0.001
refused "--step '-1' is not allowed for Pt100; the steps are 1 and 0.1 ℃" Pt100 --step -1
refused "--step 'abc' is not allowed for Pt100; the steps are 1 and 0.1 ℃" Pt100 --step abc
# The range.
refused "--from 'abc' is not a number; $k_degrees" K --from abc
refused "--from '1e2' is not a number; $k_degrees" K --from 1e2
refused "--from '' is not a number; $k_degrees" K --from=
# A booklet's entry with more places than the window takes names --standard as the way to more.
more_c="; the window takes no more places, --standard takes 0.0001 ℃"
refused "--to '10.5' is not a whole number of degrees; $k_degrees$more_c" K --to 10.5
refused "--to '1373' is outside the range of K; $k_degrees" K --to 1373
refused "--from '-151' is outside the range of K; $k_degrees" K --from -151
refused "--from '99999999999999999999' is outside the range of K; $k_degrees" \
    K --from 99999999999999999999
refused "--from '-51' is outside the range of S; give whole degrees from -50 to 1799 ℃" S --from -51
refused "--to '851' is outside the range of Pt10; give whole degrees from -200 to 850 ℃" \
    Pt10 --step 0.1 --to 851
refused "--from 100 is above --to 0; give --from at or below --to" K --from 100 --to 0
refused "--from '4.095' is not a multiple of 0.01 mV; give a multiple of 0.01 mV from -4.91 to 54.87 mV; the window takes no more places, --standard takes 0.000001 mV" \
    K --reverse --step 0.01 --from 4.095
refused "--from '0' is outside the range of Pt10; give a multiple of 0.01 Ω from 0.01 to 39.04 Ω" \
    Pt10 --reverse --step 0.01 --from 0
refused "--to '13.821' is outside the range of B; give a multiple of 0.001 mV from 0.001 to 13.820 mV" \
    B --reverse --step 0.001 --to 13.821

# The reference junction.
refused "--reference-junction '25' is for thermocouples only; Pt100 is a resistance thermometer" \
    Pt100 --reference-junction 25
k_hundredths="give a multiple of 0.01 ℃ from -150.00 to 1372.00 ℃"
refused "--reference-junction '1373' is outside the range of K; $k_hundredths" K --reference-junction 1373
refused "--reference-junction '25.005' is not a multiple of 0.01 ℃; $k_hundredths" \
    K --reference-junction 25.005
# B's booklet gives no EMF below 50 ℃, nor between 49 and 50 to interpolate from.
refused "--reference-junction '25': the table gives no EMF for B at 25 ℃; give 0 or a multiple of 0.01 ℃ from 50.00 to 1820.00 ℃" \
    B --reference-junction 25
refused "--reference-junction '49.5': the table gives no EMF for B at 49.5 ℃; give 0 or a multiple of 0.01 ℃ from 50.00 to 1820.00 ℃" \
    B --reference-junction 49.5
refused "--to '53.871' is outside the range of K; give a multiple of 0.001 mV from -5.920 to 53.870 mV" \
    K --reverse --step 0.001 --reference-junction 25 --to 53.871
# Tolerance classes.
refused "B has no class '1'; its classes are 2 and 3" B --tolerance 1
refused "Pt100 has no class 'D'; its classes are AA, A, B, C, F 0.1, F 0.15 and F 0.3" Pt100 --tolerance D
refused "no tolerance class covers Cu10; the classes are for S R B K N E J T and Pt10 Pt100 Pt500 Pt800 Pt1000" \
    Cu10 --tolerance A
refused "--tolerance goes with a table by temperature; leave out --reverse" K --tolerance 2 --reverse
# One value.
refused "--at 'x' is not a number; $k_degrees" K --at x
refused "--at '1373' is outside the range of K; $k_degrees" K --at 1373
refused "--at '4.0955' is not a multiple of 0.001 mV; give a multiple of 0.001 mV from -4.917 to 54.873 mV; the window takes no more places, --standard takes 0.000001 mV" \
    K --reverse --at 4.0955
refused "--at '100.55' is not a multiple of 0.1 ℃; give a multiple of 0.1 ℃ from -200.0 to 660.0 ℃$more_c" \
    Pt100 --at 100.55
refused "--at prints one value; leave out --step" K --at 100 --step 1
refused "--at prints one value; leave out --format" K --at 100 --format csv
# Entries without a value are refused with the range where values exist, not the box's range.
refused "--at '20' is outside the range of B; give whole degrees from 50 to 1820 ℃" B --at 20
refused "--at '10' is outside the range of Pt100; give a multiple of 0.01 Ω from 18.52 to 332.79 Ω" \
    Pt100 --reverse --at 10
refused "--from '0' is outside the range of Pt100; give a multiple of 0.01 Ω from 18.52 to 332.79 Ω" \
    Pt100 --reverse --step 0.01 --from 0
# The verdict and the worksheet.
refused "--check needs a class: give --tolerance CLASS" Pt100 --check 100=138.51
refused "--check gives a verdict on readings; leave out --reverse" Pt100 --tolerance A --check 100=138.51 --reverse
refused "--check '100' is not T=READING; give the temperature, '=' and the reading in Ω, as 100=138.51" \
    Pt100 --tolerance A --check 100
refused "--check '100=13x': the reading '13x' is not a number of Ω to 0.001 at most" \
    Pt100 --tolerance A --check 100=13x
refused "--check '100=138.5101': the reading '138.5101' is not a number of Ω to 0.001 at most; --standard takes readings to 0.000001 Ω" \
    Pt100 --tolerance A --check 100=138.5101
refused "--check '500=250': class A of Pt100 covers -100 to 450 ℃" Pt100 --tolerance A --check 500=250
refused "--check '100.05' is not a multiple of 0.1 ℃; give a multiple of 0.1 ℃ from -200.0 to 660.0 ℃$more_c" \
    Pt100 --tolerance A --check 100.05=138.51
refused "--at '500': class A of Pt100 covers -100 to 450 ℃" Pt100 --tolerance A --at 500
refused "--sheet needs its points: give --points T,T,... or --step S" K --sheet
refused "--sheet prints a worksheet by temperature; leave out --reverse" K --sheet --reverse --points 0
refused "--points names the points; leave out --from" K --sheet --points 0,100 --from 0
refused "--points goes with --sheet" K --points 0,100
refused "--points '2000' is outside the range of K; $k_degrees" K --sheet --points 0,2000
empty_point="is empty; give temperatures in ℃ with a comma between, as 0,100,200"
refused "--points '0,,100': point 2 $empty_point" K --sheet --points 0,,100
refused "--points '100,': point 2 $empty_point" K --sheet --points 100,
refused "--points ',100': point 1 $empty_point" K --sheet --points ,100
refused "--step '0' is not allowed for a worksheet of K; give a positive multiple of 1 ℃" \
    K --sheet --step 0
# Pages.
refused "--width '59' is not allowed; give a whole number of columns from 60 to 1000" K --width 59
refused "--width '80.5' is not allowed; give a whole number of columns from 60 to 1000" K --width 80.5
refused "--page-length '11' is not allowed; give 0 or a whole number of lines from 12 to 100000" \
    K --page-length 11
refused "--width goes with the text format; leave it out for csv" K --format csv --width 100
refused "--page-length goes with the text format; leave it out for markdown" \
    K --page-length 60 --format markdown
# Languages: --language, else the first non-empty of LC_ALL, LC_MESSAGES and LANG.
refused "unknown language 'fr'; the languages are zh and en" K --language fr
LANG=zh_CN.UTF-8 refused "未知类型 'X'；可用的类型有 ${types#the types are }" X
LANG=zh_CN.UTF-8 refused "选项 --reverse 给了两次；只能给一次" K --reverse --reverse
LC_MESSAGES=zh_CN.UTF-8 refused "B 没有允差等级 '1'；它的允差等级有 2 和 3" B --tolerance 1
LC_ALL=C.UTF-8 LANG=zh_CN.UTF-8 refused "unknown type 'X'; $types" X
LANG=zh_CN.UTF-8 refused "unknown type 'X'; $types" X --language en

# A reading of 20 mV against a junction at 25 ℃ shows what the window shows
# for 21.003 mV; a Pt1000 table fits 80 columns; Chinese under a Chinese locale; K class 2.
run K --reference-junction 25 --reverse --at 20
[[ $status == 0 && $(cat "$tmp/out") == "$("$bin" K --reverse --at 21.003)" && \
    $(cat "$tmp/out") == 508.50 ]] || fail "K --reference-junction 25 --reverse --at 20: '$(cat "$tmp/out")'"
# "--" ends the options: what follows is the type.
run --from 0 --to 0 -- K
[[ $status == 0 && $(tail -n1 "$tmp/out") =~ ^0\ +0\.000$ ]] || fail "-- K: status $status, '$(cat "$tmp/out")'"
refused "unexpected argument '--from' after the type K; give one type" -- K --from
# The verdict: 0 when every point is inside, 3 when any is outside, the figures per point.
run Pt100 --tolerance A --check 100=138.51
[[ $status == 0 && $(grep -c ': inside$' "$tmp/out") == 1 && $(tail -n1 "$tmp/out") == "the point is inside" ]] ||
    fail "Pt100 --tolerance A --check 100=138.51: status $status, '$(cat "$tmp/out")'"
run Pt100 --tolerance A --check 100=138.51 --check 100=138.90
[[ $status == 3 && $(tail -n1 "$tmp/out") == "1 of 2 points outside" ]] ||
    fail "Pt100 --check 138.51 and 138.90: status $status, '$(cat "$tmp/out")'"
LANG=zh_CN.UTF-8 run Pt100 --tolerance A --check 100=138.90
[[ $status == 3 && $(tail -n1 "$tmp/out") == "1 点中 1 点超出允差" ]] ||
    fail "zh Pt100 --check 100=138.90: status $status, '$(cat "$tmp/out")'"
run Pt100 --at 100 --tolerance A
[[ $status == 0 && $(cat "$tmp/out") == "138.510 ±0.35 ℃ (±0.132 Ω)" ]] ||
    fail "Pt100 --at 100 --tolerance A: status $status, '$(cat "$tmp/out")'"
# A worksheet of five points is one page.
run K --sheet --tolerance 2 --points 0,100,200,400,800 --language zh
[[ $status == 0 && $(grep -c '第 1 页，共 1 页' "$tmp/out") == 1 && $(grep -c $'\f' "$tmp/out") == 0 ]] ||
    fail "K --sheet --language zh: status $status"
lines=$("$bin" Pt1000 | awk 'length > 80' | wc -l)
((lines == 0)) || fail "Pt1000: $lines lines over 80 columns"
title=$(LANG=zh_CN.UTF-8 "$bin" K | head -n1)
[[ $title == "K 型热电偶分度表　热电势 mV　参考端温度 0 ℃" ]] || fail "LANG=zh_CN.UTF-8 K: title '$title'"
cells=$("$bin" K --tolerance 2 --format csv | grep -E '^(100|1000),' | tr '\n' ' ')
[[ $cells == "100,4.095,2.5,0.103,K,forward,booklet,0,2 1000,41.268,7.5,0.292,K,forward,booklet,0,2 " ]] ||
    fail "K --tolerance 2: $cells"

# --help and --version, on standard output, whatever else is given.
run --help
((status == 0)) && [[ ! -s $tmp/err ]] && head -n1 "$tmp/out" | grep -q '^Usage: fendu-table TYPE ' ||
    fail "--help: status $status, first line '$(head -n1 "$tmp/out")'"
run K --from 0 --help --bogus
((status == 0)) && head -n1 "$tmp/out" | grep -q '^Usage: ' || fail "--help after options: status $status"
run --version
((status == 0)) && [[ $(cat "$tmp/out") == "fendu-table $version" && ! -s $tmp/err ]] ||
    fail "--version: status $status, '$(cat "$tmp/out")', wanted 'fendu-table $version'"

# A K table by whole degrees: rows 0 .. 100, the 100 row's first cell 4.095 as the window shows.
run K --from 0 --to 100
((status == 0)) && [[ ! -s $tmp/err ]] || fail "K --from 0 --to 100: status $status"
rows=$(awk 'NR > 3 {print $1}' "$tmp/out" | tr '\n' ' ')
[[ $rows == "0 10 20 30 40 50 60 70 80 90 100 " ]] || fail "K --from 0 --to 100: rows are $rows"
[[ $(tail -n1 "$tmp/out") =~ ^100\ +4\.095$ ]] ||
    fail "K --from 0 --to 100: last row is '$(tail -n1 "$tmp/out")', wanted 100 and 4.095"

# Entries as a Chinese keyboard types them: a full-width comma, digits, point and equals sign.
run K --sheet --points 100，200 --format csv
((status == 0)) && [[ $(cut -d, -f2 "$tmp/out" | tr '\n' ' ') == "celsius 100 200 " ]] ||
    fail "--points 100，200: status $status, '$(head -c 200 "$tmp/err" "$tmp/out")'"
run K --at １００
[[ $status == 0 && $(cat "$tmp/out") == 4.095 ]] || fail "--at １００: '$(cat "$tmp/out" "$tmp/err")'"
run Pt100 --at ９９．９
[[ $status == 0 && $(cat "$tmp/out") == 138.472 ]] || fail "--at ９９．９: '$(cat "$tmp/out" "$tmp/err")'"
run Pt100 --tolerance A --check １００＝１３８．５１
((status == 0)) || fail "--check １００＝１３８．５１: status $status, '$(cat "$tmp/err")'"

# --check: an empty part named, a reading no sensor gives refused rather than judged.
check_how="give the temperature, '=' and the reading in Ω, as 100=138.51"
refused "--check '=138.5': the temperature before '=' is empty; $check_how" \
    Pt100 --tolerance A --check =138.5
refused "--check '100=': the reading after '=' is empty; $check_how" \
    Pt100 --tolerance A --check 100=
refused "--check '100=-138.5': no resistance thermometer reads -138.500 Ω; give a reading above 0 Ω, as 100=138.51" \
    Pt100 --tolerance A --check 100=-138.5
refused "--check '100=0': no resistance thermometer reads 0.000 Ω; give a reading above 0 Ω, as 100=138.51" \
    Pt100 --tolerance A --check 100=0
refused "--check '100=-138.5': the reading -138.500 mV lies beyond every reading of K's table; give a reading from -4.917 to 54.873 mV" \
    K --tolerance 2 --check 100=-138.5
run K --tolerance 2 --check 100=54.873
((status == 3)) || fail "K --check 100=54.873: status $status, wanted 3 (outside, not refused)"
refused "--compare sets the booklet against the standard by itself; leave out --standard" \
    K --compare --standard

# With --standard, entries at any decimal to the finest, answers at the table's places or more.
run S --standard --at 1084.62
[[ $status == 0 && $(cat "$tmp/out") == 10.575 ]] || fail "S --standard --at 1084.62: '$(cat "$tmp/out" "$tmp/err")'"
run S --standard --at 1084.6200
[[ $(cat "$tmp/out") == 10.575 ]] || fail "S --standard --at 1084.6200: '$(cat "$tmp/out" "$tmp/err")'"
run K --standard --reference-junction 25 --at 100.5
[[ $(cat "$tmp/out") == 3.117 ]] || fail "K --standard -rj 25 --at 100.5: '$(cat "$tmp/out" "$tmp/err")'"
refused "--at '1084.62001' has more places than the standard takes; the finest is 0.0001 ℃" \
    S --standard --at 1084.62001
refused "--at '138.5062001' has more places than the standard takes; the finest is 0.000001 Ω" \
    Pt100 --standard --reverse --at 138.5062001
refused "--places '5' is not allowed; give 3 or 4 for Ω" Pt100 --standard --at 100 --places 5
refused "--places goes with --standard and --at or --check, or with --sensor" Pt100 --at 100 --places 4
refused "--places gives the standard's value; leave out --compare" \
    Pt100 --standard --compare --at 100 --places 4
# With a class, the tolerance at the entry itself: 1.0 ℃ for S class 1 up to 1100 ℃, in mV the
# larger change of E over ±1.0 ℃ at 1084.62 ℃, 0.01179890 mV.
run S --standard --at 1084.62 --tolerance 1
[[ $status == 0 && $(cat "$tmp/out") == "10.575 ±1.0 ℃ (±0.012 mV)" ]] ||
    fail "S --standard --at 1084.62 --tolerance 1: '$(cat "$tmp/out" "$tmp/err")'"
refused "--at '450.0001': class A of Pt100 covers -100 to 450 ℃" \
    Pt100 --standard --at 450.0001 --tolerance A
# A verdict at a bench's temperature, and its exit status (3 outside).
run Pt100 --standard --tolerance A --check 99.987=138.62
[[ $status == 0 && $(grep -c '^99.987 ℃: nominal 138.501 Ω' "$tmp/out") == 1 ]] ||
    fail "Pt100 --standard --check 99.987=138.62: status $status, '$(cat "$tmp/out" "$tmp/err")'"
# At the tolerance as printed, inside; a millionth beyond, outside.
run Pt100 --standard --tolerance A --check 99.987=138.634
((status == 0)) || fail "Pt100 --standard --check 99.987=138.634: status $status"
run Pt100 --standard --tolerance A --check 99.987=138.634001
[[ $status == 3 && $(tail -n1 "$tmp/out") == "1 of 1 point outside" ]] ||
    fail "Pt100 --standard --check 99.987=138.634001: status $status, '$(cat "$tmp/out" "$tmp/err")'"
refused "--check '100.00001' has more places than the standard takes; the finest is 0.0001 ℃" \
    Pt100 --standard --tolerance A --check 100.00001=138.5

# -h is --help.
run -h
((status == 0)) && cmp -s "$tmp/out" <("$bin" --help) || fail "-h: status $status, not the help"

# Steps: 1 or a power of ten below it, nothing between.
refused "--step '0.2' is not allowed for K; the steps are 1 ℃" K --step 0.2
refused "--step '0.05' is not allowed for Pt100; the steps are 1 and 0.1 ℃" Pt100 --step 0.05
refused "--step '0.05' is not allowed for Pt100 with --reverse; the steps are 1, 0.1 and 0.01 Ω" \
    Pt100 --reverse --step 0.05

# The narrowest widths: Pt100's labels of 4 and cells of 7 columns take 4 + 10 * (1 + 7) = 84
# ten columns one blank apart, 94 two blanks apart; one column less, the next layout down.
heads() {
    run Pt100 --width "$1"
    sed -n 3p "$tmp/out"
}
[[ $(heads 94 | awk '{print NF, length}') == "10 94" ]] || fail "--width 94: '$(heads 94)'"
[[ $(heads 93 | awk '{print NF, length}') == "10 84" ]] || fail "--width 93: '$(heads 93)'"
[[ $(heads 84 | awk '{print NF, length}') == "10 84" ]] || fail "--width 84: '$(heads 84)'"
[[ $(heads 83 | awk '{print NF}') == 5 ]] || fail "--width 83: '$(heads 83)', wanted two halves"

# A sensor's own function from a file on disk, and a fit whose sensor file --output writes (only
# when the fit is made).
examples=$(cd "$(dirname "$0")/../../docs/examples/sensors" && pwd)
run --sensor "$examples/sprt-a8b8.toml" --reverse --at 25.54426
[[ $status == 0 && $(cat "$tmp/out") == 0.01 ]] || fail "--sensor --reverse --at: $status '$(cat "$tmp/out")'"
refused "--sensor '$tmp/none.toml': the file cannot be read" --sensor "$tmp/none.toml"
printf 'kind = "sprt"\n[sprt]\nrtp = 25\n' >"$tmp/bad.toml"
refused "--sensor '$tmp/bad.toml': sensor file: sprt.subrange: missing" --sensor "$tmp/bad.toml"
refused "--at '300' lies outside the sensor's validity range -50 .. 250 ℃" \
    --sensor "$examples/pt100-cvd.toml" --at 300
run Pt100 --fit -40=84.270652 0=100 100=138.5055 200=175.856 --output "$tmp/pt.toml"
((status == 0)) && grep -qx 'A = 3.908300000e-03' "$tmp/out" && [[ -s $tmp/pt.toml ]] ||
    fail "--fit --output: status $status, '$(head -c 300 "$tmp/out")'"
run --sensor "$tmp/pt.toml" --at 100 --places 4
[[ $status == 0 && $(cat "$tmp/out") == 138.5055 ]] || fail "--output then --sensor: '$(cat "$tmp/out")'"
refused "the Pt100 fit needs at least 3 points at different temperatures" \
    Pt100 --fit 0=100,100=138.5 --output "$tmp/refused.toml"
[[ -e $tmp/refused.toml ]] && fail "a refused fit wrote its --output"
refused "--output '$tmp/no/x.toml': the file cannot be written" \
    Pt100 --fit 0=100,100=138.5055,200=175.856 --output "$tmp/no/x.toml"
refused "--rtp and --subrange go with an SPRT fit; give the type SPRT" Pt100 --rtp 25 --fit 0=100
LANG=zh_CN.UTF-8 refused "Pt100 拟合至少需要 3 个不同温度的点" Pt100 --fit 0=100

# An output that cannot be written is reported, with exit status 1: a long one at the write, a
# short one only at the flush.
if [[ -w /dev/full ]]; then
    for args in "K" "K --reverse --step 0.001" "K --at 100" "--version" "--help"; do
        # shellcheck disable=SC2086 # the arguments are split on purpose
        "$bin" $args >/dev/full 2>"$tmp/err"
        status=$?
        ((status == 1)) && [[ $(wc -l <"$tmp/err") -eq 1 ]] &&
            grep -q '^fendu-table: cannot write the output: ' "$tmp/err" ||
            fail "$args >/dev/full: status $status, '$(cat "$tmp/err")'"
    done
fi

finish "fendu-table through its command line"
