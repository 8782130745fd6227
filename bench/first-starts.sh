#!/usr/bin/env bash
# First starts, each from a fresh copy of the program folder under a path
# with Vietnamese letters and spaces, with fresh cache, config and runtime
# folders and its own Xvfb; each run ends after its first page (the
# first_start program stands in for zentavo). Prints one line per run and the
# count of runs that did not end well; their output, any core dump and its
# backtrace are kept.
#   bench/first-starts.sh [runs] [build folder] [user] [copies]
# after building first_start; as root, a user name runs each start as that
# user; copies > 1 starts that many at once from the same folder with the same
# cache, config and runtime folders (a double click twice).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-200}
build=$(cd "${2:-$root/build}" && pwd)
user=${3:-}
copies=${4:-1}
as_user=()
[ -n "$user" ] && as_user=(runuser -u "$user" --)
logs=$(mktemp -d /tmp/first-starts.XXXXXX)
ulimit -c unlimited
failures=0
for i in $(seq "$runs"); do
    folder="/tmp/Từ điển Hán Việt $i"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp -a "$build/bin/." "$folder/"
    rm -f "$folder/tmp.html"
    cp "$build/tests/first_start" "$folder/zentavo"
    home=$(mktemp -d)
    mkdir -p "$home/cache" "$home/config"
    mkdir -m 700 "$home/runtime"
    [ -n "$user" ] && chown -R "$user" "$home"
    start=$(date +%s%N)
    # One display for all copies; each copy's output stays apart.
    (cd "$home" && "${as_user[@]}" env -u ZENTAVO_REGISTRY_DIR -u ZENTAVO_RELAUNCHED \
        XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home/runtime" \
        timeout -k 10 300 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
            pids=()
            for c in $(seq "$1"); do
                "$2" >"out$c" 2>"err$c" &
                pids+=($!)
            done
            status=0
            for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
            exit $status' _ "$copies" "$folder/zentavo" 2>"$home/err")
    status=$?
    for c in $(seq "$copies"); do
        if ! grep -q "^first page loaded" "$home/out$c" && [ "$status" -eq 0 ]; then
            status=1
        fi
    done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ "$status" -ne 0 ]; then
        failures=$((failures + 1))
        kept="$logs/run-$i"
        mkdir -p "$kept"
        cp "$home"/out* "$home"/err* "$kept/"
        for core in "$home"/core*; do
            [ -e "$core" ] || continue
            # gdb is not among the packages the build needs; the core is kept.
            if command -v gdb >/dev/null; then
                gdb -q -batch -ex "thread apply all bt" "$folder/zentavo" "$core" \
                    >"$kept/backtrace.txt" 2>&1
            fi
            cp "$core" "$kept/"
        done
        echo "run $i: status $status, ${ms} ms, kept in $kept"
    else
        echo "run $i: ok, ${ms} ms"
    fi
    rm -rf "$home" "$folder"
done
echo "runs: $runs, failures: $failures, logs: $logs"
