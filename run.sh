#!/bin/sh
# Sets up a fresh Debian machine, builds only what it runs (the reader, vgtool, the sample
# handbook the build packs into build/bin beside the programs, and the reader's font), and starts
# the reader. ./test.sh builds and runs everything else.
set -eu
cd "$(dirname "$0")"
scripts/bootstrap --reader
scripts/build --target reader build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MESSAGE'
There is no display, so the reader's window cannot open here. Either
  - run it on a virtual display:        xvfb-run -a build/bin/VantrelGuide
  - or take a picture of it instead:    build/bin/VantrelGuide --screenshot home.png
                                        build/bin/VantrelGuide --screenshot page.png --go L0b0002
MESSAGE
    build/bin/VantrelGuide --screenshot build/home.png
    echo "The home page, as it would show, is in build/home.png." >&2
    exit 0
fi
exec build/bin/VantrelGuide
