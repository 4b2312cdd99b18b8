#!/usr/bin/env bash
# Runs the README's commands on a fresh, minimal Debian 13 root, as a new
# user on today's Debian would: scripts/run.sh (no display: its screenshot is
# copied out), scripts/package.sh with the package it makes installed, and
# scripts/test.sh (the plain suite).
#   test-debian13.sh
# Needs root for chroot and mounts. The root is made by debootstrap from this
# machine's Debian mirror once and kept as a tarball in ~/.cache/lumora; the
# packages the commands download are kept beside it. Everything mounted is
# unmounted on every way out.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
checkout=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/lumora
tarball=$cache/debian13-minbase.tar.gz
packages=$cache/debian13-packages
out=$checkout/build-debian13
started=$(date +%s)

# The mirror of the machine's own Debian sources (deb822 or one-line style).
mirror() {
    local uri
    uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null \
        | grep -v security | head -n 1 || true)
    [ -n "$uri" ] || uri=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
        /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1 || true)
    echo "${uri:-http://deb.debian.org/debian}"
}

# step NAME COMMAND...: runs the command and prints how long it took.
step() {
    local name=$1 begin=$(date +%s)
    shift
    echo "== Debian 13: $name"
    "$@"
    echo "-- Debian 13: $name took $(($(date +%s) - begin)) s"
}

# Mount points of the root, deepest first.
mounts_under() {
    findmnt -rn -o TARGET | awk -v root="$1" '$0 == root || index($0, root "/") == 1' | sort -r
}

finish() {
    local status=$?
    set +e
    trap - EXIT INT TERM HUP
    if [ -n "${dir:-}" ]; then
        # Programs the commands left running inside hold their mounts.
        find /proc/[0-9]*/root -maxdepth 0 -lname "$dir" 2>/dev/null | cut -d/ -f3 | xargs -r kill -KILL 2>/dev/null
        mounts_under "$dir" | while read -r target; do
            umount "$target" 2>/dev/null || umount -l "$target"
        done
        if [ -n "$(mounts_under "$dir")" ]; then
            echo "note: $dir is still mounted and left behind"
        else
            rm -rf "$dir"
        fi
    fi
    echo "Debian 13 stage: $( [ "$status" -eq 0 ] && echo passed || echo "failed ($status)" ) after $(($(date +%s) - started)) s"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

dir=$(mktemp -d /var/tmp/lumora-debian13.XXXXXX)
chmod 755 "$dir"

make_root() {
    debootstrap --variant=minbase trixie "$dir" "$(mirror)" >"$dir.debootstrap.log" 2>&1 \
        || { tail -n 20 "$dir.debootstrap.log"; rm -f "$dir.debootstrap.log"; return 1; }
    rm -f "$dir.debootstrap.log"
    mkdir -p "$cache"
    tar -C "$dir" -czf "$tarball.part" . && mv "$tarball.part" "$tarball"
}
"$checkout/scripts/install-deps.sh" debian13
if [ -f "$tarball" ]; then
    step "unpack the cached root $tarball" tar -C "$dir" -xzf "$tarball"
else
    step "make a minimal root with debootstrap from $(mirror)" make_root
fi

# A git checkout: its files that git keeps or does not ignore. Any other tree
# (or where git is not installed): all of it less its build folders.
copy_tree() {
    mkdir -p "$dir/opt/lumora"
    if git -C "$checkout" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$checkout" ls-files -z --cached --others --exclude-standard \
            | (cd "$checkout" && tar --null -T - --ignore-failed-read -cf -) | tar -C "$dir/opt/lumora" -xf -
    else
        tar -C "$checkout" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$dir/opt/lumora" -xf -
    fi
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
}
step "copy the tree to /opt/lumora" copy_tree

mkdir -p "$packages/partial"
mount -t proc proc "$dir/proc"
mount -t sysfs sysfs "$dir/sys"
mount --bind /dev "$dir/dev"
mount --make-slave "$dir/dev"
mount --bind /dev/pts "$dir/dev/pts"
mount -t tmpfs -o mode=1777 shm "$dir/dev/shm"
mount --bind "$packages" "$dir/var/cache/apt/archives"

# In the background, so that a signal reaches the trap at once instead of
# after the command.
inside() {
    chroot "$dir" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        bash -c "cd /opt/lumora && $1" &
    wait $!
}
step "scripts/run.sh" inside scripts/run.sh
mkdir -p "$out"
cp "$dir/opt/lumora/build/screenshot.png" "$out/run-screenshot.png"
echo "Screenshot of scripts/run.sh on Debian 13: $out/run-screenshot.png"
# The animation is on it: a dark gradient and the main particle's bright core
# (softened where software OpenGL draws at a lower scale).
read -r brightest mean <<<"$(convert "$out/run-screenshot.png" -colorspace gray \
    -format '%[fx:int(255*maxima+0.5)] %[fx:int(255*mean+0.5)]' info:)"
if [ "$brightest" -lt 200 ] || [ "$mean" -gt 60 ]; then
    echo "The screenshot shows no animation (brightest $brightest, mean $mean of 255)"
    exit 1
fi
# The README's install command, as a new user types it after run.sh.
step "scripts/package.sh and the package installed" \
    inside 'apt-get install -y -q "$(scripts/package.sh)" >/dev/null && dpkg -s lumora | grep "^Version"'
step "scripts/test.sh" inside 'mkdir -p build/shots && chmod 1777 build/shots && LUMORA_SHOT_DIR=/opt/lumora/build/shots scripts/test.sh'
rm -rf "$out/shots"
cp -r "$dir/opt/lumora/build/shots" "$out/shots"
echo "Screenshots of the host tests on Debian 13: $out/shots"
