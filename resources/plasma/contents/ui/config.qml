import QtQuick
import QtQuick.Controls as QQC2
import org.kde.kirigami as Kirigami

// The settings page of Plasma's wallpaper dialog and of the lock screen's
// appearance page: each cfg_ property is a setting of contents/config/main.xml.
Kirigami.FormLayout {
    property alias cfg_FrameRate: frameRate.value
    property alias cfg_AutomaticScale: automaticScale.checked
    property alias cfg_ResolutionScale: resolutionScale.value
    property alias cfg_BatterySaver: batterySaver.checked

    QQC2.SpinBox {
        id: frameRate
        Kirigami.FormData.label: "Frames a second at most:"
        from: 1
        to: 240
    }

    QQC2.CheckBox {
        id: automaticScale
        Kirigami.FormData.label: "Resolution:"
        text: "Automatic: fewer pixels where the frames would not keep up"
    }

    QQC2.SpinBox {
        id: resolutionScale
        Kirigami.FormData.label: "Resolution in percent:"
        enabled: !automaticScale.checked
        from: 10
        to: 100
        stepSize: 10
    }

    QQC2.CheckBox {
        id: batterySaver
        Kirigami.FormData.label: "Battery:"
        text: "Half the frame rate on battery power"
    }
}
