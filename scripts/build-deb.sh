#!/usr/bin/env bash
# Builds the Debian packages of debian/ with dpkg-buildpackage -us -uc -b in a temporary copy of
# the source tree, so the tree gets no build products, and puts what it makes into OUTDIR (default
# build/deb), in place of the packages an earlier run put there:
#
#   fendu_<version>_<arch>.deb          the program
#   fendu-dbgsym_<version>_<arch>.deb   its debugging symbols
#   fendu_<version>_<arch>.changes, .buildinfo
#   fendu_<version>.dsc, .tar.xz        the source package, made from the same copy first (for
#                                       lintian's checks of debian/; dpkg-source -b)
#
#   scripts/build-deb.sh [OUTDIR]
#
# The build runs as many jobs as DEB_BUILD_OPTIONS's parallel=N says; without it, one a core, at
# most six (the machine may be shared).
#
# Needs the packages of debian/control's Build-Depends (scripts/install-deps.sh build).
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$src/build/deb}")

work=$(mktemp -d "${TMPDIR:-/tmp}/fendu-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The tree as it stands, uncommitted changes included; not the build directories, the npm
# packages of the page's tests or git's data.
mkdir "$work/fendu"
tar -C "$src" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./out \
    --exclude=./web/node_modules -cf - . |
    tar -C "$work/fendu" -xf -

# dpkg-buildpackage takes parallel=N from DEB_BUILD_OPTIONS by itself; its -j would override it.
jobs=()
options=" ${DEB_BUILD_OPTIONS:-} "
if [[ ${options//[[:space:],]/ } != *" parallel="* ]]; then
    cores=$(nproc)
    ((cores <= 6)) || cores=6
    jobs=(-j"$cores")
fi
(cd "$work" && dpkg-source -b fendu)
(cd "$work/fendu" && dpkg-buildpackage -us -uc -b "${jobs[@]}")

mkdir -p "$out"
rm -f "$out"/fendu_* "$out"/fendu-dbgsym_*
cp "$work"/fendu_* "$work"/fendu-dbgsym_* "$out"/
echo "build-deb: in $out:"
(cd "$out" && ls -l fendu*)
