#!/usr/bin/env bash
# Inside the test's D-Bus session: plasmashell, and once it answers on the
# bus, its wallpaper set to lumora and its panel removed. Runs until the test
# ends it.
set -euo pipefail
plasmashell --no-respawn &
shell=$!
set_wallpaper='var d = desktops()[0]; d.wallpaperPlugin = "lumora"; panels().forEach(function (p) { p.remove(); });'
for _ in $(seq 600); do
    if qdbus6 org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript "$set_wallpaper" 2>/dev/null; then
        echo "wallpaper set"
        break
    fi
    sleep 0.2
done
wait "$shell"
