#!/usr/bin/env bash
# Provides Qt 5.15.8 (qtbase) for 64-bit Windows, static, in a cache prefix:
#   ${LUMORA_WINDOWS_QT:-$HOME/.cache/lumora/qt-5.15.8-mingw64-static}
# A complete prefix is left as it is. Otherwise, when LUMORA_WINDOWS_QT_ARCHIVE
# names a .tar.xz of such a prefix, that is unpacked; else Qt is built from
# Debian's own source package with Debian's mingw-w64 toolchain (about an hour
# on 2 cores). Prints the prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${LUMORA_WINDOWS_QT:-$HOME/.cache/lumora/qt-5.15.8-mingw64-static}
# Written last, after everything else is in place.
complete_marker=$prefix/lib/cmake/Qt5/Qt5Config.cmake
platform_plugin=$prefix/plugins/platforms/libqwindows.a

is_complete() { [ -f "$complete_marker" ] && [ -f "$platform_plugin" ]; }

unpack_archive() {
    local archive=$1 scratch
    scratch=$(mktemp -d "$(dirname "$prefix")/unpack.XXXXXX")
    tar -xJf "$archive" -C "$scratch"
    # The archive holds one folder, the prefix, under whatever name it was made.
    local unpacked=("$scratch"/*)
    [ ${#unpacked[@]} -eq 1 ] || { echo "unexpected archive layout: $archive" >&2; exit 1; }
    rm -rf "$prefix"
    mv "${unpacked[0]}" "$prefix"
    rmdir "$scratch"
}

# Debian's source package, fetched through an apt configuration of our own:
# the machine's sources and lists stay untouched.
fetch_source() {
    local work=$1 apt_dir=$1/apt suite uri
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial"
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # The archive the machine's own packages come from.
    uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    [ -n "$uri" ] || uri=$(awk '$1=="deb"{print $2; exit}' /etc/apt/sources.list)
    cat >"$apt_dir/sources/qtbase.sources" <<SOURCES
Types: deb-src
URIs: $uri
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    local apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
                       -o "Dir::State::Lists=$apt_dir/lists")
    apt-get "${apt_options[@]}" update -qq
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only qtbase-opensource-src)
    tar -xf "$work"/qtbase-opensource-src_5.15.8*.orig.tar.xz -C "$work"
}

build_from_source() {
    local work
    work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-qt.XXXXXX")
    fetch_source "$work"
    # Qt's win32-g++ platform calls the tools by their plain names: the plain
    # names lead to the posix-thread variants.
    local bin=$work/bin tool
    mkdir -p "$bin"
    for tool in gcc g++ c++ cpp; do ln -sf "/usr/bin/x86_64-w64-mingw32-$tool-posix" "$bin/x86_64-w64-mingw32-$tool"; done
    for tool in ar ranlib strip windres objcopy nm ld as dlltool; do
        ln -sf "/usr/bin/x86_64-w64-mingw32-$tool" "$bin/x86_64-w64-mingw32-$tool"
    done
    mkdir -p "$work/build"
    (cd "$work/build" && "$work"/qtbase-everywhere-src-5.15.8/configure \
        -xplatform win32-g++ -device-option CROSS_COMPILE="$bin/x86_64-w64-mingw32-" \
        -prefix "$prefix" -opensource -confirm-license -release -static -static-runtime -opengl desktop \
        -nomake examples -nomake tests -no-dbus -no-icu -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz \
        -no-sql-sqlite -no-sql-odbc -no-feature-sql -no-feature-network -no-feature-testlib \
        -no-feature-concurrent -no-feature-xml -no-feature-dbus \
        -no-feature-tabletevent)  # Debian's source leaves out the Wintab headers.
    PATH=$bin:$PATH make -C "$work/build" -j"$(nproc)"
    rm -rf "$prefix"
    PATH=$bin:$PATH make -C "$work/build" install
    rm -rf "$work"
}

if ! is_complete; then
    mkdir -p "$(dirname "$prefix")"
    if [ -n "${LUMORA_WINDOWS_QT_ARCHIVE:-}" ]; then
        unpack_archive "$LUMORA_WINDOWS_QT_ARCHIVE"
    else
        "$root/scripts/install-deps.sh" windows-qt
        build_from_source
    fi
    is_complete || { echo "Qt for Windows is incomplete in $prefix" >&2; exit 1; }
fi
echo "$prefix"
