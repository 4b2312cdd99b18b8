#!/usr/bin/env bash
# The hack under the real XScreenSaver: activated, it draws the animation into
# XScreenSaver's window; deactivated, it is gone within a few seconds, with no
# X errors and no core dump.
#   test_xscreensaver.sh HACK_BINARY
# XScreenSaver refuses to start hacks as root, so as root the test runs it as
# an unprivileged user of its own.
set -euo pipefail
hack_binary=$1
user=lumora-test
work=$(mktemp -d /tmp/lumora-xss.XXXXXX)
chmod 755 "$work"
fail() { echo "FAIL: $*"; exit 1; }

cleanup() {
    as_user xscreensaver-command -exit >/dev/null 2>&1 || true
    pkill -u "$user" 2>/dev/null || true
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [ "$(id -u)" -eq 0 ]; then
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /bin/sh "$user"
    as_user() { runuser -u "$user" -- env HOME="$work/home" DISPLAY="$DISPLAY" "$@"; }
else
    as_user() { env HOME="$work/home" DISPLAY="$DISPLAY" "$@"; }
fi

# The hack where the user can run it.
mkdir -p "$work/bin" "$work/home"
cp "$hack_binary" "$work/bin/lumora-xscreensaver"
chmod 755 "$work/bin" "$work/bin/lumora-xscreensaver"
cat >"$work/home/.xscreensaver" <<SETTINGS
timeout:	1:00:00
cycle:	0
lock:	False
splash:	False
fade:	False
unfade:	False
mode:	one
selected:	0
programs:	GL: $work/bin/lumora-xscreensaver --root \\n
SETTINGS
[ "$(id -u)" -eq 0 ] && chown -R "$user" "$work/home"

fifo="$work/display"; mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$fifo" 2>/dev/null &
server=$!
read -r display <"$fifo"
export DISPLAY=":$display"

as_user xscreensaver --no-splash --log "$work/home/xscreensaver.log" &
for _ in $(seq 50); do as_user xscreensaver-command -time >/dev/null 2>&1 && break; sleep 0.2; done
as_user xscreensaver-command -activate >/dev/null || fail "xscreensaver-command -activate"

for _ in $(seq 50); do pgrep -u "$user" -f "$work/bin/lumora-xscreensaver" >/dev/null && break; sleep 0.2; done
pgrep -u "$user" -f "$work/bin/lumora-xscreensaver" >/dev/null || { cat "$work/home/xscreensaver.log"; fail "the hack did not start"; }

# The picture is there once the main particle's white core is on the screen.
shot="$work/shot.png"
brightest() { convert "$shot" -colorspace gray -format '%[fx:int(255*maxima+0.5)]' info:; }
for _ in $(seq 240); do import -window root "$shot" && [ "$(brightest)" -ge 250 ] && break; sleep 0.5; done
[ -n "${LUMORA_SHOT_DIR:-}" ] && cp "$shot" "$LUMORA_SHOT_DIR/xscreensaver.png"
pixel() { convert "$shot" -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:; }
# The gradient's bottom row is (0, 0.1, 0.2), its top row here (0, 0, 0.05).
read -r r g b <<<"$(pixel 3 478)"
{ [ "$r" -le 3 ] && [ "$g" -ge 22 ] && [ "$g" -le 29 ] && [ "$b" -ge 47 ] && [ "$b" -le 55 ]; } \
    || fail "bottom-left pixel is ($r, $g, $b), not the gradient's bottom"
read -r r g b <<<"$(pixel 3 1)"
{ [ "$r" -le 3 ] && [ "$g" -le 3 ] && [ "$b" -ge 10 ] && [ "$b" -le 16 ]; } \
    || fail "top-left pixel is ($r, $g, $b), not the gradient's top"
# The main particle's core is white.
[ "$(brightest)" -ge 250 ] || fail "no white particle core (brightest $(brightest))"

as_user xscreensaver-command -deactivate >/dev/null || fail "xscreensaver-command -deactivate"
# It ends after its current frame, which on a busy machine can take seconds.
for _ in $(seq 150); do pgrep -u "$user" -f "$work/bin/lumora-xscreensaver" >/dev/null || break; sleep 0.2; done
pgrep -u "$user" -f "$work/bin/lumora-xscreensaver" >/dev/null && fail "the hack still runs 30 s after deactivation"

if grep -E -i 'X Error|XCB error|core dump|signal [0-9]|crashed' "$work/home/xscreensaver.log"; then
    fail "errors in XScreenSaver's log"
fi
ls "$work"/bin/core* "$work"/home/core* 2>/dev/null && fail "core dump"
echo "PASS: drawn under XScreenSaver and gone after deactivation"
