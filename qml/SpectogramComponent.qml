import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import station.widgets 1.0

// The waterfall with its frequency scale and, in SDR mode, its scaling.
RowLayout {
    id: component
    spacing: 4
    readonly property int labelCount: 14
    property alias sensitivity: scalingSpin.value

    function changeToRadioMode() { spectogram.switchToRadioMode() }
    function changeToSdrMode() { spectogram.switchToSDRMode() }
    function start() { spectogram.startSpectogram() }
    function stop() { spectogram.stopSpectogram() }

    Spectogram {
        id: spectogram
        objectName: "spectogramObject"
        Layout.fillWidth: true
        Layout.fillHeight: true
        sdrScaling: scalingSpin.value / 100

        Repeater {
            model: component.labelCount
            Label {
                // No scale before a mode gives the band its limits.
                visible: spectogram.inRadioMode || spectogram.inSDRMode
                readonly property real step: (spectogram.maximumFrequency - spectogram.minimumFrequency)
                                             / (component.labelCount - 1)
                text: Math.round(spectogram.minimumFrequency + index * step) + " Hz"
                font.pixelSize: 9
                color: "white"
                style: Text.Outline
                styleColor: "black"
                rotation: 90
                x: index * (spectogram.width - height) / (component.labelCount - 1) - width / 2 + height / 2
                y: width / 2
            }
        }
    }

    ColumnLayout {
        visible: spectogram.inSDRMode
        Layout.alignment: Qt.AlignTop
        Label { text: "Scaling factor" }
        SpinBox {
            id: scalingSpin
            objectName: "scalingSpin"
            from: 10
            to: 99999
            stepSize: 10
            value: 100
            editable: true
        }
    }
}
