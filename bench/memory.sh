#!/usr/bin/env bash
# Memory of the whole program (it and its web helper processes, PSS) after
# ten pages with every window open, under Xvfb:
#   bench/memory.sh   (after `ninja -C build memory_every_window`)
# The run is the program's own start-up with a driver that pages through the
# list and opens each window with its button; it prints one line a process.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
folder=$(mktemp -d)
registry=$(mktemp -d)
trap 'rm -rf "$folder" "$registry"' EXIT
cp -a "$build/bin/." "$folder/"
rm -f "$folder/tmp.html"
cp "$build/bench/memory_every_window" "$folder/zentavo"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env ZENTAVO_REGISTRY_DIR="$registry" "$folder/zentavo" 2>/dev/null
