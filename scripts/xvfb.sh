#!/usr/bin/env bash
# Runs a command under a private X server:
#   xvfb.sh [-screen WxHxD]... -- command [arguments]
# The server gets the first free display number and goes away with the command.
set -euo pipefail
screens=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do screens+=("$1"); shift; done
[ "${1:-}" = -- ] && shift
[ ${#screens[@]} -gt 0 ] || screens=(-screen 0 1920x1080x24)

# -displayfd lets the server pick a free display and tell us which.
# -noreset: by default the server resets whenever its last client leaves and
# drops a connection being opened meanwhile; the commands run here come and go.
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -noreset +extension GLX "${screens[@]}" 3>"$fifo" 2>/dev/null &
server=$!
read -r display <"$fifo"; rm -f "$fifo"
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
"$@"
