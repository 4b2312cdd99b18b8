import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import org.kde.kirigami as Kirigami

// The settings page of Plasma's wallpaper dialog and of the lock screen's
// appearance page: each cfg_ property is a setting of contents/config/main.xml.
Kirigami.FormLayout {
    property alias cfg_FrameRate: frameRate.value
    property alias cfg_AutomaticScale: automaticScale.checked
    property alias cfg_ResolutionScale: resolutionScale.value
    property alias cfg_BatterySaver: batterySaver.checked
    property alias cfg_Speed: speed.value
    property alias cfg_Stars: stars.value
    property alias cfg_Hue: hue.value
    property alias cfg_Drift: drift.value
    property alias cfg_Trail: trail.value
    property string cfg_Monitors

    // A slider for a number with a fraction, its value beside it.
    component RealSlider: RowLayout {
        property alias value: slider.value
        property alias from: slider.from
        property alias to: slider.to
        property alias stepSize: slider.stepSize

        QQC2.Slider {
            id: slider
            snapMode: QQC2.Slider.SnapAlways
        }
        QQC2.Label {
            text: slider.value.toFixed(2)
        }
    }

    // A slider for a whole number, which it keeps as one, its value beside it.
    component WholeSlider: RowLayout {
        id: whole
        property int value
        property alias from: slider.from
        property alias to: slider.to
        property string unit

        QQC2.Slider {
            id: slider
            stepSize: 1
            snapMode: QQC2.Slider.SnapAlways
            value: whole.value
            onMoved: whole.value = Math.round(value)
        }
        QQC2.Label {
            text: whole.value + whole.unit
        }
    }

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

    Kirigami.Separator {
        Kirigami.FormData.isSection: true
        Kirigami.FormData.label: "Picture"
    }

    RealSlider {
        id: speed
        Kirigami.FormData.label: "Speed:"
        from: 0.25
        to: 4
        stepSize: 0.05
    }

    WholeSlider {
        id: stars
        Kirigami.FormData.label: "Stars:"
        from: 20
        to: 300
    }

    WholeSlider {
        id: hue
        Kirigami.FormData.label: "Hue:"
        from: 0
        to: 359
        unit: "°"
    }

    RealSlider {
        id: drift
        Kirigami.FormData.label: "Colour drift:"
        from: 0
        to: 4
        stepSize: 0.05
    }

    RealSlider {
        id: trail
        Kirigami.FormData.label: "Trail:"
        from: 0.5
        to: 3
        stepSize: 0.05
    }

    QQC2.ComboBox {
        id: monitors
        Kirigami.FormData.label: "Monitors:"
        textRole: "text"
        valueRole: "value"
        model: [
            { value: "each", text: "Each its own picture" },
            { value: "span", text: "One picture across all monitors" }
        ]
        Component.onCompleted: currentIndex = Math.max(0, indexOfValue(cfg_Monitors))
        onActivated: cfg_Monitors = currentValue
    }
}
