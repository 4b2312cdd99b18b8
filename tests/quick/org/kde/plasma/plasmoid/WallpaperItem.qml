import QtQuick

// Stands in for Plasma's WallpaperItem as its lock screen makes it: an item
// with the wallpaper's settings (set by the test) and nothing more.
Item {
    property var configuration
}
