#!/bin/sh
# Copies the pictures a test took (build/reference-actual/AREA/NAME.png) over the reference pictures it
# compares with (tests/reference/AREA/NAME.png). Run it only after looking at every picture it copies:
# a reference is what the screen is meant to look like.
#   scripts/accept_reference_pictures.sh AREA          every picture taken in AREA
#   scripts/accept_reference_pictures.sh AREA NAME...  only these
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ $# -lt 1 ]; then
    echo "usage: $0 AREA [NAME...]" >&2
    exit 2
fi
area=$1
shift
from=$build/reference-actual/$area
to=$root/tests/reference/$area
if [ $# -eq 0 ]; then
    set -- $(cd "$from" 2>/dev/null && ls *.png 2>/dev/null | grep -v '\.diff\.png$' | sed 's/\.png$//')
fi
if [ $# -eq 0 ]; then
    echo "no pictures taken under $from" >&2
    exit 1
fi
mkdir -p "$to"
for name in "$@"; do
    if [ ! -f "$from/$name.png" ]; then
        echo "no picture $from/$name.png" >&2
        exit 1
    fi
    cp "$from/$name.png" "$to/$name.png"
    rm -f "$from/$name.png" "$from/$name.diff.png"
    echo "accepted $to/$name.png"
done
