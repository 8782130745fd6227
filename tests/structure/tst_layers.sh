#!/usr/bin/env bash
# Each layer of src/ includes only what lies below it: the settings know
# nothing of the data module or the windows; the data module (which builds
# the pages) and the pages know nothing of the windows.
#   tst_layers.sh <source folder>
set -uo pipefail
src=$1
failures=0
# layer: the folders it must not include from
check() {
    local layer=$1 forbidden=$2 found
    found=$(grep -rnE "^#include \"($forbidden)/" "$src/$layer" || true)
    if [ -n "$found" ]; then
        echo "FAIL: $layer reaches above itself:"
        echo "$found"
        failures=$((failures + 1))
    fi
}
check settings 'app|about|data|render|tools'
check data 'app|about|tools'
check render 'app|about|tools'
[ "$failures" -eq 0 ] && echo "PASS: every layer includes only what lies below it"
exit "$failures"
