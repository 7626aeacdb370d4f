#!/usr/bin/env bash
# Installs the Debian packages of the named groups of scripts/packages.txt that are missing, and
# for the group test generates the locales the tests run under. Prints one line a group: why it
# is needed and what of it gets installed. Runs apt-get as root, or through sudo.
#
#   scripts/install-deps.sh runtime build        (./run)
#   scripts/install-deps.sh [runtime build test web] (./test; no names: all groups)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
list=$here/packages.txt
groups=("$@")
((${#groups[@]})) || groups=(runtime build test web)

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "install-deps: need root or sudo to run: $*" >&2
        exit 1
    fi
}

installed() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]; }

missing=()
for group in "${groups[@]}"; do
    why=$(sed -n "s/^\[$group\] *//p" "$list")
    if [[ -z $why ]]; then
        echo "install-deps: no group '$group' in $list" >&2
        exit 2
    fi
    # The names between this group's header and the next header, comments and blanks dropped.
    mapfile -t names < <(sed -n "/^\[$group\]/,/^\[/{/^\[/d;s/#.*//;s/[[:space:]]//g;/./p}" "$list")
    absent=()
    for pkg in "${names[@]}"; do
        installed "$pkg" || absent+=("$pkg")
    done
    if ((${#absent[@]})); then
        echo "install-deps: $group ($why): installing ${absent[*]}"
        missing+=("${absent[@]}")
    else
        echo "install-deps: $group ($why): all ${#names[@]} installed"
    fi
done

if ((${#missing[@]})); then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # Waits for another apt-get (an update at boot, a second build) instead of failing at once.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
fi

# The locale tests run the conversions under a decimal-comma and under the Chinese locale.
if [[ " ${groups[*]} " == *" test "* ]]; then
    for locale in de_DE zh_CN; do
        if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8$"; then
            echo "install-deps: test (the locale tests run under $locale.UTF-8): generating that locale"
            as_root localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
        fi
    done
fi
