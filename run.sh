#!/bin/sh
# Sets up a fresh Debian machine, builds, and runs the main job: for now vgtool's view of the
# demonstration handbook that the build generates.
set -eu
cd "$(dirname "$0")"
scripts/bootstrap
scripts/build build
build/bin/vgtool --content build/demo info
build/bin/vgtool --content build/demo tables
