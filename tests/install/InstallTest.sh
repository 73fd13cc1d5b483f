#!/bin/sh
# Installs the build with `cmake --install` into a temporary DESTDIR, moves the installed tree
# elsewhere, and checks it from there with a clean environment: the layout, the reader started
# through bin/vantrelguide (offscreen) showing the home page, vgtool reading the bundled
# handbook, and the desktop entry, AppStream data and manual pages passing their validators.
# Usage: InstallTest.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "install test: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/bootstrap"
done

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/vantrelguide >/dev/null
# Installed once, the tree must work wherever it lies: nothing may point back to the build
# tree or to the prefix it was installed under.
mv "$work/stage/opt/vantrelguide" "$work/installed"
root=$work/installed
id=com.zelmor.VantrelGuide

for file in lib/vantrelguide/VantrelGuide lib/vantrelguide/launcher lib/vantrelguide/vgtool \
    lib/vantrelguide/ppc_font2.ttf lib/vantrelguide/Struct.pdb lib/vantrelguide/Data.pdb \
    lib/vantrelguide/Strings.pdb lib/vantrelguide/VantrelGuide.vsi \
    lib/vantrelguide/VantrelGuide.vsd share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man1/vantrelguide.1 share/man/man1/vgtool.1 share/doc/vantrelguide/copyright; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256; do
    [ -f "$root/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}x$size icon"
done
[ "$(readlink "$root/bin/vantrelguide")" = ../lib/vantrelguide/launcher ] ||
    fail "bin/vantrelguide is not a link to the launcher"
[ "$(readlink "$root/bin/vgtool")" = ../lib/vantrelguide/vgtool ] ||
    fail "bin/vgtool is not a link to vgtool"

# Programs run with nothing of the caller's environment but a fresh home.
mkdir -m 700 "$work/home" "$work/runtime"
clean() {
    env -i HOME="$work/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/runtime" \
        QT_QPA_PLATFORM=offscreen "$@"
}
clean "$root/bin/vantrelguide" --screenshot "$work/installed.png" ||
    fail "the installed reader could not take its screenshot (status $?)"
clean "$build/bin/VantrelGuide" --screenshot "$work/built.png" ||
    fail "the reader in the build tree could not take its screenshot (status $?)"
cmp -s "$work/installed.png" "$work/built.png" ||
    fail "the installed reader shows another home page than the one in the build tree"
[ "$(clean "$root/bin/vgtool" info | head -n 1)" = "name: VantrelGuide Database by ZELMOR" ] ||
    fail "the installed vgtool does not read the bundled handbook"

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "AppStream data: $(appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml")"
for page in vantrelguide vgtool; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man page $page: $warnings"
done
echo "install test: all checks passed"
