#!/usr/bin/env bash
# Zentavo as a user gets it: installed with `cmake --install` into a staging
# folder, and from the Debian package that CPack makes, installed by dpkg
# into a root-less tree and removed again. Each copy is made read-only and
# run by an ordinary user (nobody, when the tests run as root) and, when the
# tests run as root, by root, on the X server the tests run under: its
# window must open and show a page, the dictionary must open with the
# user's own lock folder, and nothing may be written into the installed
# tree. The package is checked with lintian and for its copyright file.
#   tst_install.sh BUILD_FOLDER VERSION
set -euo pipefail

build=$1
version=$2
app_id=io.github.zentavo.Zentavo

work=$(mktemp -d)
sources=$(cd "$(dirname "$0")/../.." && pwd)
chmod 755 "$work"
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

if [ "$(id -u)" -eq 0 ]; then
    user=nobody
    as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    user=$(id -un)
    as_user() { "$@"; }
fi

# A home of the user's own, with the right to use the display.
make_home() {
    local home=$1
    mkdir -p "$home"
    if [ -n "${XAUTHORITY:-}" ] && [ -f "$XAUTHORITY" ]; then
        cp "$XAUTHORITY" "$home/.Xauthority"
    fi
    [ "$(id -u)" -eq 0 ] && chown -R "$user:" "$home"
    true
}

# Runs a program as the user with a clean environment of that home.
user_env() { env_of "$user" as_user "$@"; }
# The same as root, as a user running it with sudo gets it.
as_root() { "$@"; }
root_env() { env_of root as_root "$@"; }
env_of() {
    local who=$1 runner=$2 home=$3
    shift 3
    local display=()
    [ -n "${DISPLAY:-}" ] && display+=("DISPLAY=$DISPLAY")
    [ -f "$home/.Xauthority" ] && display+=("XAUTHORITY=$home/.Xauthority")
    "$runner" env -i PATH="$PATH" HOME="$home" USER="$who" LANG=C.UTF-8 \
        XDG_CACHE_HOME="$home/.cache" XDG_CONFIG_HOME="$home/.config" "${display[@]}" "$@"
}

listing() { (cd "$1" && find . -printf '%p %y %m %u %s %T@ %l\n' | sort); }

# Starts the program ($1) as $3 through $4 with the home $5: its window must
# open and show a page, written into that home's cache with the engine's
# locks beside it.
shows_a_page() {
    local launcher=$1 label=$2 who=$3 runner=$4 home=$5
    step "$label: the window opens and shows a page"
    make_home "$home"
    [ "$who" = root ] && chown -R root: "$home"
    "$runner" "$home" "$launcher" >"$work/$label-run.log" 2>&1 &
    program_pid=$!
    timeout 120 xdotool search --sync --onlyvisible --pid "$program_pid" --class "$wm_class" >/dev/null ||
        fail "$label: no window of class $wm_class: $(tail -n 20 "$work/$label-run.log")"
    # The page file holds the first page's last linked fragment.
    local page=$home/.cache/zentavo/tmp.html
    for _ in $(seq 120); do
        grep -q 'class="tooltiptext"' "$page" 2>/dev/null && break
        sleep 0.5
    done
    grep -q 'class="tooltiptext"' "$page" 2>/dev/null ||
        fail "$label: no page in $page: $(tail -n 20 "$work/$label-run.log")"
    [ "$(head -c 3 "$page" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$label: the page file lacks its mark"
    local locks=$home/.cache/zentavo/firebird-lock
    [ "$(stat -c %U "$locks")" = "$who" ] || fail "$label: the lock folder is not $who's"
    [ -e "$locks/fb_init" ] || fail "$label: the engine kept no locks in $locks"
    kill "$program_pid"
    wait "$program_pid" || true
    program_pid=
}

# Runs the copy whose prefix is $1 and whose tree (made read-only) is $2.
run_installed() {
    local prefix=$1 tree=$2 label=$3
    local launcher=$prefix/bin/zentavo program=$prefix/lib/zentavo/zentavo
    # The window class the installed desktop entry promises.
    local wm_class
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$app_id.desktop")
    [ -n "$wm_class" ] || fail "$label: the desktop entry names no StartupWMClass"
    chmod -R a-w "$tree"
    local before=$work/$label-before.txt after=$work/$label-after.txt
    listing "$tree" >"$before"

    step "$label: --version and --help without a display, writing nothing in the home"
    local quiet_home=$work/$label-quiet-home
    make_home "$quiet_home"
    rm -f "$quiet_home/.Xauthority"
    local said
    said=$(as_user env -i PATH="$PATH" HOME="$quiet_home" "$launcher" --version) ||
        fail "$label --version failed: $said"
    [ "$said" = "Zentavo $version" ] || fail "$label --version said: $said"
    said=$(as_user env -i PATH="$PATH" HOME="$quiet_home" "$launcher" --help) ||
        fail "$label --help failed: $said"
    grep -q -- '--version' <<<"$said" || fail "$label --help said: $said"
    [ -z "$(ls -A "$quiet_home")" ] || fail "$label --version/--help wrote $(ls -A "$quiet_home")"

    step "$label: --help with a display ends by itself, without a window"
    # A run that opened its window would wait for the user and time out.
    local help_home=$work/$label-help-home
    make_home "$help_home"
    user_env "$help_home" "$launcher" --help >/dev/null &
    local help_pid=$!
    for _ in $(seq 120); do
        kill -0 "$help_pid" 2>/dev/null || break
        sleep 0.5
    done
    if kill -0 "$help_pid" 2>/dev/null; then
        kill "$help_pid"
        fail "$label --help with a display did not end"
    fi
    wait "$help_pid" || fail "$label --help with a display failed"
    [ ! -e "$help_home/.cache/zentavo" ] || fail "$label --help opened the dictionary"

    step "$label: a failed open asks to start the installed executable again"
    local relaunch_home=$work/$label-relaunch-home
    make_home "$relaunch_home"
    mkdir -p "$relaunch_home/bin"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$relaunch_home/pkexec-called" \
        >"$relaunch_home/bin/pkexec"
    chmod 755 "$relaunch_home/bin/pkexec"
    [ "$(id -u)" -eq 0 ] && chown -R "$user:" "$relaunch_home"
    # A lock folder the user cannot write stops the open.
    PATH="$relaunch_home/bin:$PATH" user_env "$relaunch_home" FIREBIRD_LOCK=/proc \
        "$launcher" 2>"$work/$label-relaunch.err" && fail "$label opened with an unwritable lock folder"
    [ -f "$relaunch_home/pkexec-called" ] || fail "$label did not ask to start again: $(cat "$work/$label-relaunch.err")"
    [ "$(tail -n 1 "$relaunch_home/pkexec-called")" = "$program" ] ||
        fail "$label asked to start $(tail -n 1 "$relaunch_home/pkexec-called") instead of $program"

    shows_a_page "$launcher" "$label" "$user" user_env "$work/$label-home"
    # Root may write anywhere: the program itself keeps out of its tree.
    [ "$(id -u)" -eq 0 ] && shows_a_page "$launcher" "$label as root" root root_env "$work/$label-root-home"

    listing "$tree" >"$after"
    diff -u "$before" "$after" || fail "$label: the installed tree changed while it ran"
}

# Checks the licences and notices under the prefix $1: the machine-readable
# copyright file names every source the program is built from or ships, and
# gives the text of every licence it names.
check_notices() {
    local prefix=$1 label=$2
    step "$label: copyright file and notices"
    local doc=$prefix/share/doc/zentavo
    for file in copyright LICENSE LICENSE.content LICENSE.chinese-poetry; do
        [ -s "$doc/$file" ] || fail "$label: no $file in share/doc/zentavo"
    done
    local copyright=$doc/copyright
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$label: the copyright file is not in the machine-readable format"
    for source in Unihan vi-han.mim chinese-poetry 'Kanseki Repository' Taishō; do
        grep -q "$source" "$copyright" || fail "$label: the copyright file does not name $source"
    done
    # Every licence a Files paragraph names has a paragraph of its own.
    local names
    names=$(sed -n 's/^License: //p' "$copyright" | grep -v ' and ' | sort -u)
    for name in $(sed -n '/^Files:/,/^$/ s/^License: //p' "$copyright" | sed 's/ and /\n/g' | sort -u); do
        grep -qx "$name" <<<"$names" || fail "$label: the copyright file gives no text for $name"
    done
}

# Checks the files a desktop needs under the prefix $1.
check_desktop_files() {
    local prefix=$1 label=$2
    step "$label: desktop entry, AppStream metadata, icons"
    local desktop=$prefix/share/applications/$app_id.desktop
    local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
    desktop-file-validate "$desktop" | grep -v ': hint: ' && fail "$label: desktop-file-validate complained"
    appstreamcli validate --no-net "$metainfo" || fail "$label: appstreamcli refused $metainfo"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "$label: the metadata names another version"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "$label: the metadata launches another entry"
    grep -qx "Icon=$app_id" "$desktop" || fail "$label: the entry names another icon"
    # The screenshots are installed; the metadata can list them only at a web
    # address, so it is made again with one and must still pass.
    local shots=0 shot
    for shot in "$prefix"/share/zentavo/screenshots/*.png; do
        cmp "$shot" "$sources/resources/guide/images/$(basename "$shot")" ||
            fail "$label: $shot is not the guide's picture"
        shots=$((shots + 1))
    done
    [ "$shots" -ge 3 ] || fail "$label: $shots screenshots installed"
    local published=$work/published.metainfo.xml
    cmake -DZENTAVO_METAINFO_IN="$sources/packaging/$app_id.metainfo.xml.in" \
        -DZENTAVO_METAINFO_OUT="$published" -DPROJECT_VERSION="$version" \
        -DZENTAVO_RELEASE_DATE=2026-01-01 -DZENTAVO_SCREENSHOTS_URL=https://screenshots.invalid/zentavo \
        -P "$sources/packaging/MetaInfo.cmake" || fail "$label: the metadata was not made with screenshots"
    [ "$(grep -c '<screenshot[ >]' "$published")" = "$shots" ] ||
        fail "$label: the metadata lists other screenshots than those installed"
    appstreamcli validate --no-net "$published" || fail "$label: appstreamcli refused the metadata with screenshots"
    cmp "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" \
        "$sources/resources/icons/zentavo.svg" || fail "$label: the scalable icon differs"
    for size in 16 22 24 32 48 64 128 256; do
        local png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        [ -f "$png" ] || fail "$label: no $png"
        # The width and height in the PNG header.
        local dims
        dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
        [ "$dims" = "${size}x${size}" ] || fail "$label: $png is $dims"
    done
}

# The installed links to Firebird's message file and character sets are
# relative, as on a system where the tree is /usr: in a tree unpacked
# elsewhere the system's folder they reach is linked in beside it, as the
# dependency provides it.
provide_system_firebird() {
    local prefix=$1 link target resolved
    for link in "$prefix"/lib/zentavo/firebird/firebird.msg "$prefix"/lib/zentavo/firebird/intl; do
        target=$(readlink "$link")
        case $target in /*) fail "$link is an absolute link: $target" ;; esac
        resolved=$(realpath -m -s "$(dirname "$link")/$target")
        [ -e "$resolved" ] && continue
        mkdir -p "$(dirname "$resolved")"
        ln -s "/usr${resolved#"$prefix"}" "$resolved"
    done
}

# Takes away what provide_system_firebird linked in.
remove_system_firebird() {
    local prefix=$1 link target resolved
    for link in "$prefix"/lib/zentavo/firebird/firebird.msg "$prefix"/lib/zentavo/firebird/intl; do
        resolved=$(realpath -m -s "$(dirname "$link")/$(readlink "$link")")
        [ -L "$resolved" ] && rm "$resolved"
        rmdir -p --ignore-fail-on-non-empty "$(dirname "$resolved")" 2>/dev/null || true
    done
}

# Checks the program folder and the launcher under the prefix $1.
check_layout() {
    local prefix=$1 label=$2
    step "$label: the program folder"
    [ "$(readlink "$prefix/bin/zentavo")" = ../lib/zentavo/zentavo ] ||
        fail "$label: bin/zentavo is not a link to ../lib/zentavo/zentavo"
    local folder=$prefix/lib/zentavo
    for file in zentavo HANVIET.FDB AllSkins.skinres fonts.conf qt_vi.qm firebird/firebird.conf; do
        [ -f "$folder/$file" ] || fail "$label: no $file in the program folder"
    done
    [ -x "$folder/zentavo" ] || fail "$label: the program cannot be run"
    for link in firebird/firebird.msg firebird/intl; do
        [ -L "$folder/$link" ] && [ -e "$folder/$link" ] || fail "$label: $link does not reach the system's"
    done
    if [ -f "$build/bin/UserGuide.pdf" ]; then
        cmp "$build/bin/UserGuide.pdf" "$folder/UserGuide.pdf" || fail "$label: the user guide differs"
    fi
    cmp "$build/bin/HANVIET.FDB" "$folder/HANVIET.FDB" || fail "$label: the dictionary differs"
}

step "cmake --install into a staging folder"
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install: $(tail -n 20 "$work/install.log")"
provide_system_firebird "$work/staged/usr"
check_layout "$work/staged/usr" installed
check_notices "$work/staged/usr" installed
check_desktop_files "$work/staged/usr" installed
run_installed "$work/staged/usr" "$work/staged" installed

step "cpack -G DEB"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(tail -n 20 "$work/cpack.log")"
deb=$(ls "$work"/package/zentavo_"$version"*_*.deb)
dpkg-deb -c "$deb" >"$work/contents.txt"
grep -q '^l.* \./usr/bin/zentavo -> \.\./lib/zentavo/zentavo$' "$work/contents.txt" ||
    fail "the package holds no launcher link"
grep -q ' \./usr/lib/zentavo/HANVIET\.FDB$' "$work/contents.txt" || fail "the package holds no dictionary"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
suggests=$(dpkg-deb -f "$deb" Suggests)
names() { grep -Eq "(^|, )$1( |,|$)" <<<"$2"; }
for package in libfbclient2 firebird3.0-server-core liblitehtml0 libqt6svg6 \
    fonts-noto-cjk fonts-noto-core fonts-liberation2; do
    names "$package" "$depends" || fail "the package does not depend on $package: $depends"
done
# What only some runs need is recommended or suggested, never required.
for package in fonts-hanazono fonts-babelstone-han xdg-utils qt6-wayland; do
    names "$package" "$recommends" || fail "the package does not recommend $package: $recommends"
    names "$package" "$depends" && fail "the package requires $package: $depends"
done
names pkexec "$suggests" || fail "the package does not suggest pkexec: $suggests"
names pkexec "$depends, $recommends" && fail "pkexec is more than suggested"
if grep -Eq 'webengine' <<<"$depends"; then
    fail "the package still depends on Qt WebEngine: $depends"
fi
if grep -Eq -- '-dev( |,|$)' <<<"$depends"; then
    fail "the package depends on a development package: $depends"
fi
grep -q '^-rw-r--r-- .* \./usr/lib/zentavo/HANVIET\.FDB$' "$work/contents.txt" ||
    fail "the dictionary is not installed 0644: $(grep HANVIET "$work/contents.txt")"
grep -q ' \./usr/share/man/man1/zentavo\.1\.gz$' "$work/contents.txt" || fail "the package holds no manual page"

step "lintian"
# Each tag is one packaging/lintian-accepted.txt lists with why it stays;
# the only error it may list is the maintainer's missing address.
accepted=$sources/packaging/lintian-accepted.txt
lintian --display-info --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
while read -r level _ tag rest; do
    case $level in E:|W:|I:|P:) ;; *) continue ;; esac
    [ "$level" = E: ] && [ "$tag" != malformed-contact ] && fail "lintian: an error: $tag $rest"
    grep -q "^$tag " "$accepted" || fail "lintian: $level $tag $rest is not accepted in $accepted"
done <"$work/lintian.txt"
echo "lintian: $(grep -c '^[EWIP]:' "$work/lintian.txt") tags, each accepted"

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "depends: $depends"
echo "recommends: $recommends; suggests: $suggests"

step "the package installed by dpkg into a root-less tree"
# A tree of its own with dpkg's database; the system's packages are not
# there, so the dependencies are taken as met.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_in_root() {
    dpkg --root="$root" --log=/dev/null --force-not-root --force-depends --force-bad-path "$@" \
        >"$work/dpkg.log" 2>&1 || fail "dpkg $*: $(tail -n 20 "$work/dpkg.log")"
}
dpkg_in_root --install "$deb"
provide_system_firebird "$root/usr"
check_layout "$root/usr" package
check_notices "$root/usr" package
check_desktop_files "$root/usr" package
run_installed "$root/usr" "$root/usr" package

step "the package removed, leaving nothing"
chmod -R u+w "$root"
remove_system_firebird "$root/usr"
dpkg_in_root --remove zentavo
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -path './var/lib' -not -path './var')
[ -z "$left" ] || fail "the removed package left: $left"
echo "PASS"
