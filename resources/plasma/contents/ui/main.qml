import QtQuick
import org.kde.plasma.plasmoid
import Lumora

// The lock screen's stand-in for WallpaperItem offers only its configuration:
// nothing else of it is used.
WallpaperItem {
    id: wallpaper

    LumoraAnimation {
        anchors.fill: parent
        frameRate: wallpaper.configuration.FrameRate
        resolutionScale: wallpaper.configuration.AutomaticScale ? 0 : wallpaper.configuration.ResolutionScale / 100
        batterySaver: wallpaper.configuration.BatterySaver
        speed: wallpaper.configuration.Speed
        stars: wallpaper.configuration.Stars
        hue: wallpaper.configuration.Hue
        drift: wallpaper.configuration.Drift
        trail: wallpaper.configuration.Trail
        monitors: wallpaper.configuration.Monitors
    }
}
