import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

GroupBox {
    id: group
    title: "Spectogram"
    // The spectrogram component of the bottom section.
    property var spectogram
    property bool soundcardRunning: false
    property bool sdrRunning: false
    readonly property bool deviceRunning: soundcardRunning || sdrRunning

    onDeviceRunningChanged: if (!deviceRunning) plotSwitch.checked = false

    function applyPlot() {
        if (!plotSwitch.checked) {
            spectogram.stop()
            return
        }
        if (radioButton.checked)
            spectogram.changeToRadioMode()
        else
            spectogram.changeToSdrMode()
        spectogram.start()
    }

    ColumnLayout {
        width: parent.width
        GuardedSwitch {
            id: plotSwitch
            objectName: "plotSwitch"
            enabled: group.deviceRunning
            enabledText: "Plot"
            disabledText: "Spectogram plotting is only allowed if a device is selected"
            onCheckedChanged: group.applyPlot()
        }
        RowLayout {
            Label { text: "Device" }
            RadioButton {
                id: radioButton
                objectName: "spectogramRadioButton"
                text: "Radio"
                checked: true
                ToolTip.visible: hovered
                ToolTip.text: "Demodulation must be running to plot a device"
                onToggled: group.applyPlot()
            }
            RadioButton {
                objectName: "spectogramSdrButton"
                text: "SDR"
                ToolTip.visible: hovered
                ToolTip.text: "Demodulation must be running to plot a device"
                onToggled: group.applyPlot()
            }
        }
    }
}
