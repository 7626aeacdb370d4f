#!/usr/bin/env bash
# Test of the desktop integration and the Debian package, run by CTest as package.deb
# (packaging/CMakeLists.txt):
#
#   test-package.sh SOURCE_DIR VERSION HOMEPAGE
#
# Builds the packages of debian/ with scripts/build-deb.sh into a temporary folder and checks
# them: the hardening flags on every compile and link line of the build log (blhc), lintian (no
# error, no warning), file names, control fields and dependencies, exact contents and modes, two
# stripped and hardened binaries (hardening-check), icons of the size their folder says, the DEP-5
# copyright, the changelog and both man pages, the installable site (manifest, icons, the worker's
# digests), the desktop entry and the AppStream metadata (validators and their cross-references),
# that the table program unpacked with dpkg -x prints a table, and that the window unpacked with it
# starts offscreen and is still running after two seconds.
#
# Needs no root; everything it makes lives in one temporary folder that is removed at exit.
set -uo pipefail

if (($# != 3)); then
    echo "usage: $0 SOURCE_DIR VERSION HOMEPAGE" >&2
    exit 2
fi
src=$1 version=$2 homepage=$3

app_id=org.example.fendu
icon_sizes=(16 24 32 48 64 128 256)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

# Width and height from a PNG's IHDR chunk, as "WxH"; empty if the file is no PNG.
png_size() {
    local magic
    magic=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
    [[ $magic == 89504e470d0a1a0a ]] || return 0
    local w h
    w=$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')
    h=$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')
    echo "${w}x${h}"
}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/fendu-package.XXXXXX")
app_pid=
cleanup() {
    if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
        kill -KILL "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# Value of the one-line control field $1 of the package $2.
control_field() { dpkg-deb --field "$2" "$1"; }

# Value of the key $1 ("Name", "Name[zh_TW]") of the desktop entry $2.
desktop_value() { awk -v key="$1=" 'index($0, key) == 1 { print substr($0, length(key) + 1) }' "$2"; }

# Texts of the one-line elements <$1> of the AppStream metadata $3 in the language $2 (empty: the
# untranslated ones), one a line.
metainfo_texts() {
    local open="<$1>"
    [[ -n $2 ]] && open="<$1 xml:lang=\"$2\">"
    grep -o "${open}[^<]*</$1>" "$3" | sed -e "s|^$open||" -e "s|</$1>\$||"
}

test_deb() {
    local arch
    arch=$(dpkg --print-architecture)

    # Build, in a copy of the source tree in the temporary folder.
    local log=$tmp/build.log
    if ! "$src/scripts/build-deb.sh" "$tmp/out" >"$log" 2>&1; then
        tail -n 60 "$log"
        fail "scripts/build-deb.sh failed"
        return
    fi
    local made expected_made
    made=$(cd "$tmp/out" && ls)
    expected_made=$(printf '%s\n' "fendu-dbgsym_${version}_${arch}.deb" "fendu_${version}.dsc" \
        "fendu_${version}.tar.xz" "fendu_${version}_${arch}.buildinfo" \
        "fendu_${version}_${arch}.changes" "fendu_${version}_${arch}.deb")
    if [[ $made != "$expected_made" ]]; then
        fail "expected the packages of fendu $version for $arch, the build made:" ${made//$'\n'/ }
        return
    fi
    local deb=$tmp/out/fendu_${version}_${arch}.deb
    local changes=$tmp/out/fendu_${version}_${arch}.changes
    ok "built ${deb##*/}, $(stat -c %s "$deb") bytes"

    # Every compile and link line of the build has the hardening flags of dpkg-buildflags.
    local out
    if out=$(blhc "$log" 2>&1); then
        ok "blhc: hardening flags on every compile and link line"
    else
        fail "blhc: compile or link lines without the hardening flags:"
        echo "$out"
    fi

    # lintian on the source package (debian/ itself) and on everything the binary build made: no
    # error and no warning; other tags are shown. (Its note that it runs as root is no finding
    # about the package.)
    local status=0
    out=$(lintian --fail-on error,warning --display-info "$tmp/out/fendu_${version}.dsc" \
        "$changes" 2>&1) || status=$?
    out=$(grep -v '^running with root privileges is not recommended!$' <<<"$out")
    if ((status == 0)); then
        ok "lintian: no error, no warning${out:+ (its output below)}"
    else
        fail "lintian (exit $status):"
    fi
    [[ -n $out ]] && echo "$out"

    # Control fields.
    dpkg-deb --info "$deb" || fail "dpkg-deb --info"
    local before=$failures
    [[ $(control_field Package "$deb") == fendu ]] || fail "Package is not fendu"
    [[ $(control_field Version "$deb") == "$version" ]] || fail "Version is not $version"
    [[ $(control_field Architecture "$deb") == "$arch" ]] || fail "Architecture is not $arch"
    [[ $(control_field Maintainer "$deb") == *@*example.org\> ]] ||
        fail "Maintainer is not the project's neutral address"
    [[ $(control_field Homepage "$deb") == "$homepage" ]] || fail "Homepage is not $homepage"
    [[ $(control_field Section "$deb") == science ]] || fail "Section is not science"

    local depends names
    depends=$(control_field Depends "$deb")
    names=" $(sed -e 's/([^)]*)//g' -e 's/[|,]/ /g' <<<"$depends" | tr -s ' ') "
    local need
    # The libraries from dpkg-shlibdeps; the fonts and Qt's Chinese translation, which the window
    # loads by name, from debian/control.
    for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
        fonts-arphic-uming fonts-wqy-zenhei qt6-translations-l10n; do
        [[ $names == *" $need "* ]] || fail "Depends lacks $need: $depends"
    done
    [[ $names != *-dev\ * ]] || fail "Depends names a development package: $depends"
    # The platform plugins (X11 among them) come with libqt6gui6.
    [[ $names != *" qt6-qpa-plugins "* ]] || fail "Depends names qt6-qpa-plugins: $depends"
    [[ $depends == *"libqt6widgets6 (>= "* ]] ||
        fail "Depends has no versioned Qt library (dpkg-shlibdeps did not run?): $depends"
    ((failures == before)) && ok "control fields and Depends"

    # Contents: exactly these files, owned by root, with these modes; nothing else installed.
    local expected=(
        "-rwxr-xr-x ./usr/bin/fendu"
        "-rwxr-xr-x ./usr/bin/fendu-table"
        "-rw-r--r-- ./usr/share/applications/$app_id.desktop"
        "-rw-r--r-- ./usr/share/metainfo/$app_id.metainfo.xml"
        "-rw-r--r-- ./usr/share/doc/fendu/copyright"
        "-rw-r--r-- ./usr/share/doc/fendu/changelog.gz"
        "-rw-r--r-- ./usr/share/man/man1/fendu.1.gz"
        "-rw-r--r-- ./usr/share/man/man1/fendu-table.1.gz"
        "-rw-r--r-- ./usr/share/fendu/fendu.html"
        "-rw-r--r-- ./usr/share/fendu/site/index.html"
        "-rw-r--r-- ./usr/share/fendu/site/manifest.webmanifest"
        "-rw-r--r-- ./usr/share/fendu/site/sw.js"
        "-rw-r--r-- ./usr/share/fendu/site/icon-192.png"
        "-rw-r--r-- ./usr/share/fendu/site/icon-512.png"
        "-rw-r--r-- ./usr/share/fendu/site/icon-maskable-512.png"
        "-rw-r--r-- ./usr/share/fendu/site/screenshot-wide.png"
        "-rw-r--r-- ./usr/share/fendu/site/screenshot-narrow.png"
        "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    )
    local size
    for size in "${icon_sizes[@]}"; do
        expected+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    done
    local contents
    contents=$(dpkg-deb --contents "$deb")
    diff <(printf '%s\n' "${expected[@]}" | sort -k2) \
        <(awk '$1 !~ /^d/ {print $1, $6}' <<<"$contents" | sort -k2) >"$tmp/contents.diff" &&
        ok "contents (${#expected[@]} files)" ||
        { fail "contents differ (< expected, > packaged):"; cat "$tmp/contents.diff"; }
    awk '$2 != "root/root" {bad = 1; print "  not root/root: " $0} END {exit bad}' <<<"$contents" ||
        fail "entries not owned by root"

    # Unpack as a plain user would.
    local root=$tmp/root
    if ! dpkg -x "$deb" "$root"; then
        fail "dpkg -x failed"
        return
    fi
    local bin=$root/usr/bin/fendu
    local desktop=$root/usr/share/applications/$app_id.desktop
    local metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml

    local program
    for program in "$bin" "$root/usr/bin/fendu-table"; do
        if readelf -S --wide "$program" | grep -Eq '\.symtab|\.debug_'; then
            fail "${program#"$root"/} is not stripped"
        else
            ok "${program#"$root"/} is stripped"
        fi
        # PIE, stack protector, read-only relocations, immediate binding. Not required:
        # control-flow protection, which no Debian 12 program has (glibc's start files lack its
        # marking); and the fortify guess, which fails on any program whose only copies are those
        # of libstdc++'s strings (they call __builtin_memcpy, past glibc's checked wrappers): blhc
        # above shows that -D_FORTIFY_SOURCE=2 is on every compile line.
        if out=$(hardening-check --nocfprotection --nofortify "$program" 2>&1); then
            ok "hardening-check ${program#"$root"/}"
        else
            fail "hardening-check ${program#"$root"/}"
        fi
        echo "$out"
    done

    # The table program prints the K row of 100 degrees as the window shows it; both man pages
    # name their program and the version.
    local table
    if table=$(env -i "$root/usr/bin/fendu-table" K --from 100 --to 100 2>&1) &&
        [[ $(tail -n1 <<<"$table") =~ ^100\ +4\.095$ ]]; then
        ok "unpacked usr/bin/fendu-table prints K at 100 degrees as 4.095"
    else
        fail "unpacked usr/bin/fendu-table K --from 100 --to 100 printed: $table"
    fi
    local page
    for page in fendu fendu-table; do
        gzip -dc "$root/usr/share/man/man1/$page.1.gz" | head -n1 |
            grep -q "^\.TH ${page^^} 1 .*\"fendu $version\"" ||
            fail "man page $page.1 does not begin with its .TH line for version $version"
    done
    local png got
    for size in "${icon_sizes[@]}"; do
        png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        [[ -f $png ]] || continue # reported with the contents
        got=$(png_size "$png")
        [[ $got == "${size}x${size}" ]] ||
            fail "${png#"$root"/} is '${got:-not a PNG}', wanted ${size}x${size}"
    done
    # The installable site: its page holds the page's core, the manifest names the app and its
    # icons, each of its size, and the worker's build lists every other file with the digest it
    # has (else it would never install).
    local site=$root/usr/share/fendu/site
    if out=$(python3 - "$site" "$root/usr/share/fendu/fendu.html" 2>&1 <<'PY'
import hashlib, json, re, struct, sys
site, page = sys.argv[1:]
for module in ("Core", "TableCore"):
    core = lambda html: re.search(r'id="%s">([^<]*)<' % module, html).group(1)
    assert core(open(f"{site}/index.html", encoding="utf-8").read()) == core(open(page, encoding="utf-8").read()), \
        f"site/index.html does not hold the module {module} of fendu.html"
manifest = json.load(open(f"{site}/manifest.webmanifest", encoding="utf-8"))
assert manifest["name"] == "热电偶、热电阻分度表" and manifest["short_name"] == "分度", manifest
assert manifest["start_url"] == manifest["scope"] == "./", manifest
for icon in manifest["icons"]:
    head = open(f"{site}/{icon['src']}", "rb").read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", icon["src"]
    assert "%dx%d" % struct.unpack(">II", head[16:24]) == icon["sizes"], icon
worker = open(f"{site}/sw.js", encoding="utf-8").read()
files = json.loads(re.search(r"const kBuild = (\{.*\});", worker).group(1))["files"]
pictures = [i["src"] for i in manifest["icons"] + manifest.get("screenshots", [])]
assert sorted(files) == sorted(["index.html", "manifest.webmanifest"] + pictures), files
for name, digest in files.items():
    assert hashlib.sha256(open(f"{site}/{name}", "rb").read()).hexdigest() == digest, name
PY
    ); then
        ok "site: both modules, manifest, icons, screenshots and the worker's digests"
    else
        fail "site: $out"
    fi

    # The copyright file in the machine-readable format, with the licence text of LICENSE.
    local copyright=$root/usr/share/doc/fendu/copyright
    local format=https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
    [[ $(head -n1 "$copyright") == "Format: $format" ]] ||
        fail "copyright is not in the machine-readable format"
    if diff <(sed -n '/^Permission is hereby granted/,$p' "$src/LICENSE") \
        <(sed -n '/^ Permission is hereby granted/,/^[^ ]\|^$/{/^ /!d;s/^ //;s/^\.$//;p}' "$copyright") \
        >"$tmp/licence.diff"; then
        ok "copyright carries the licence text of LICENSE"
    else
        fail "copyright's licence text differs from LICENSE (< LICENSE, > copyright):"
        cat "$tmp/licence.diff"
    fi
    local changelog_top
    changelog_top=$(gzip -dc "$root/usr/share/doc/fendu/changelog.gz" | head -n1)
    [[ $changelog_top == "fendu ($version) "* ]] ||
        fail "changelog begins with '$changelog_top', the project is $version"

    # Desktop entry: valid, and it names the packaged binary and icon.
    if out=$(desktop-file-validate "$desktop" 2>&1); then
        ok "desktop-file-validate${out:+ (with output below)}"
    else
        fail "desktop-file-validate"
    fi
    [[ -n $out ]] && echo "$out"
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [[ -n $exec && -x $root/usr/bin/$exec ]] || fail "Exec=$exec is not a packaged binary"
    [[ $icon == "$app_id" && -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] ||
        fail "Icon=$icon is not the packaged icon $app_id"
    grep -q '^Name\[zh_CN\]=热电偶、热电阻分度表$' "$desktop" || fail "no Chinese Name"
    local lang
    for lang in zh_TW zh_HK; do
        [[ $(desktop_value "Name[$lang]" "$desktop") == 熱電偶、熱電阻分度表 ]] ||
            fail "no Name[$lang] in traditional characters"
    done

    # AppStream metadata: valid without network (warnings count as failures, pedantic hints are
    # shown), and it agrees with the package and the project.
    if out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
        ok "appstreamcli validate --no-net"
    else
        fail "appstreamcli validate --no-net"
    fi
    echo "$out"
    if out=$(appstreamcli validate-tree --no-net "$root" 2>&1); then
        ok "appstreamcli validate-tree --no-net"
    else
        fail "appstreamcli validate-tree --no-net"
    fi
    echo "$out"
    local first_release
    first_release=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n1 |
        sed 's/.*version="\([^"]*\)"/\1/')
    [[ $first_release == "$version" ]] ||
        fail "newest <release> is '$first_release', the project is $version"
    grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">${desktop##*/}</launchable>" "$metainfo" ||
        fail "launchable does not name ${desktop##*/}"
    grep -q "<binary>${exec}</binary>" "$metainfo" || fail "provides does not name the binary"
    grep -q "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "homepage is not $homepage"
    grep -q "<image type=\"source\"[^>]*>$homepage/[^<]*\.png</image>" "$metainfo" ||
        fail "screenshot is not a PNG under $homepage"
    grep -q '<project_license>MIT</project_license>' "$metainfo" &&
        head -n1 "$src/LICENSE" | grep -q '^MIT License$' || fail "project_license does not match LICENSE"

    # The menu and the software centre say the same in every language: the entry's Name, Comment
    # and Keywords are the metadata's name, summary and keywords.
    local suffix entry_keywords
    before=$failures
    for lang in "" zh_CN zh_TW zh_HK; do
        suffix=${lang:+[$lang]}
        [[ -n $(desktop_value "Name$suffix" "$desktop") &&
            $(desktop_value "Name$suffix" "$desktop") == "$(metainfo_texts name "$lang" "$metainfo")" ]] ||
            fail "Name$suffix of the desktop entry is not the metadata's name${lang:+ in $lang}"
        [[ -n $(desktop_value "Comment$suffix" "$desktop") &&
            $(desktop_value "Comment$suffix" "$desktop") == "$(metainfo_texts summary "$lang" "$metainfo")" ]] ||
            fail "Comment$suffix of the desktop entry is not the metadata's summary${lang:+ in $lang}"
        entry_keywords=$(desktop_value "Keywords$suffix" "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
        [[ -n $entry_keywords &&
            $entry_keywords == "$(metainfo_texts keyword "$lang" "$metainfo" | sort)" ]] ||
            fail "Keywords$suffix of the desktop entry are not the metadata's keywords${lang:+ in $lang}"
    done
    ((failures == before)) && ok "desktop entry and metadata agree on names, summaries and keywords"

    # The screenshot is the one in the source tree, under the same path below the homepage, and
    # the metadata gives its size.
    local image shot width height
    image=$(grep -o '<image type="source"[^>]*>[^<]*</image>' "$metainfo")
    shot=$(sed 's|.*>\([^<]*\)</image>|\1|' <<<"$image")
    shot=${shot#"$homepage"/}
    width=$(sed -n 's/.* width="\([0-9]*\)".*/\1/p' <<<"$image")
    height=$(sed -n 's/.* height="\([0-9]*\)".*/\1/p' <<<"$image")
    if [[ -f $src/$shot && $(png_size "$src/$shot") == "${width}x${height}" ]]; then
        ok "screenshot $shot, ${width}x${height}"
    else
        fail "screenshot '$shot' is not a ${width:-?}x${height:-?} PNG of the source tree"
    fi

    # Start the unpacked binary offscreen: it must find its libraries, plugins and resources and
    # keep running.
    mkdir -m 700 "$tmp/runtime" "$tmp/home"
    env HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen \
        "$bin" >"$tmp/app.log" 2>&1 &
    app_pid=$!
    sleep 2
    if kill -0 "$app_pid" 2>/dev/null; then
        ok "unpacked usr/bin/fendu still running after 2 s"
        kill -TERM "$app_pid"
        local tries=0
        while kill -0 "$app_pid" 2>/dev/null && ((tries++ < 30)); do sleep 0.1; done
        kill -0 "$app_pid" 2>/dev/null && fail "usr/bin/fendu ignored SIGTERM" && kill -KILL "$app_pid"
        wait "$app_pid" 2>/dev/null
    else
        wait "$app_pid"
        fail "unpacked usr/bin/fendu ended within 2 s with status $?"
    fi
    app_pid=
    if [[ -s $tmp/app.log ]]; then
        echo "its output:"
        sed 's/^/  /' "$tmp/app.log"
    fi
}

test_deb

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
