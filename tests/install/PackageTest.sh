#!/bin/sh
# Builds the Debian package from the build with CPack and checks it: the files of the
# installed layout, and dependencies computed from the programs' shared libraries.
# Usage: PackageTest.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "package test: $*" >&2
    exit 1
}
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/bootstrap"
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
set -- "$work"/vantrelguide_*.deb
[ -f "$1" ] || fail "no vantrelguide_*.deb was made"
deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = vantrelguide ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"

contents=$(dpkg-deb -c "$deb")
id=com.zelmor.VantrelGuide
for file in usr/lib/vantrelguide/VantrelGuide usr/lib/vantrelguide/launcher \
    usr/lib/vantrelguide/vgtool usr/lib/vantrelguide/ppc_font2.ttf \
    usr/lib/vantrelguide/Struct.pdb usr/lib/vantrelguide/Data.pdb \
    usr/lib/vantrelguide/Strings.pdb usr/lib/vantrelguide/VantrelGuide.vsi \
    usr/lib/vantrelguide/VantrelGuide.vsd "usr/bin/vantrelguide -> ../lib/vantrelguide/launcher" \
    "usr/bin/vgtool -> ../lib/vantrelguide/vgtool" usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/icons/hicolor/256x256/apps/$id.png usr/share/icons/hicolor/16x16/apps/$id.png \
    usr/share/man/man1/vantrelguide.1 usr/share/man/man1/vgtool.1 \
    usr/share/doc/vantrelguide/copyright; do
    printf '%s\n' "$contents" | grep -qF "./$file" || fail "the package lacks $file"
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    printf '%s\n' "$depends" | grep -q "\(^\|, \)$library\( (\|,\|$\)" ||
        fail "Depends lacks $library: $depends"
done
# The private Qt interface the window scale uses ties the programs to one Qt version; the
# shared libraries' symbol files name it (qt6-base-abi).
printf '%s\n' "$depends" | grep -q "qt6-base-abi (= [0-9]" || fail "Depends lacks qt6-base-abi: $depends"
echo "package test: $(basename "$deb"), Depends: $depends"
