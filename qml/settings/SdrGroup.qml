import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PerSatelliteValues.js" as PerSatellite

GroupBox {
    id: group
    title: "Software Defined Radio"
    property int satelliteIndex: 0
    property string offsets: "0,0,0"
    property alias running: sdrSwitch.checked
    signal noDeviceChosen()
    signal cannotConnect()
    signal disconnected()
    signal invalidDevice()

    onSatelliteIndexChanged: offsetSpin.value = PerSatellite.valueAt(offsets, satelliteIndex)

    function store() {
        settingsHolder.sdroffs = offsets
        settingsHolder.sdrppm = ppmSpin.value
        settingsHolder.sdrgain = gainSpin.value
        settingsHolder.sdradft = dopplerCheck.checked
    }

    function reportFailure(logLine, dialogSignal) {
        sdrSwitch.checked = false
        logger.writeToLog(logLine)
        dialogSignal()
    }

    Connections {
        target: settingsHandler
        function onLoadSDRSettings(offsets, PPM, gain, autoDFTrack) {
            group.offsets = offsets
            offsetSpin.value = PerSatellite.valueAt(offsets, group.satelliteIndex)
            ppmSpin.value = PPM
            gainSpin.value = gain
            dopplerCheck.checked = autoDFTrack
        }
    }
    Connections {
        target: sdrThread
        function onCannotConnectToSDRSignal() {
            group.reportFailure("SDR error: No valid device was found. Make sure it is connected and the necessary drivers are installed!", group.cannotConnect)
        }
        function onSdrDisconnected() {
            group.reportFailure("SDR error: The SDR was disconnected during operation.", group.disconnected)
        }
        function onInvalidSdrDeviceIndex() {
            group.reportFailure("SDR error: SDR was attempted to start with an invalid index.", group.invalidDevice)
        }
    }

    GridLayout {
        width: parent.width
        columns: 3
        GuardedSwitch {
            id: sdrSwitch
            objectName: "sdrSwitch"
            Layout.columnSpan: 3
            enabled: deviceCombo.count > 0
            enabledText: "Demodulate Software Defined Radio"
            disabledText: "SDR demodulation is only allowed if a device is connected. Refresh the devices after connecting one."
            onToggled: {
                if (!checked) {
                    sdrThread.stopReading()
                } else if (deviceCombo.currentIndex < 0) {
                    checked = false
                    group.noDeviceChosen()
                } else {
                    sdrThread.startReading(deviceCombo.currentIndex, ppmSpin.value / 100.0, gainSpin.value,
                                           dopplerCheck.checked)
                }
            }
        }
        CheckBox {
            id: dopplerCheck
            objectName: "dopplerCheck"
            Layout.columnSpan: 3
            text: "Doppler correction"
        }
        Label { text: "Device" }
        ComboBox {
            id: deviceCombo
            objectName: "sdrDeviceCombo"
            Layout.preferredWidth: 275
            model: sdrThread.sdrDevices
            textRole: "display"
        }
        Button {
            Layout.alignment: Qt.AlignLeft
            text: "Refresh devices"
            ToolTip.visible: hovered
            ToolTip.text: "Refresh the list of SDR devices you have connected to your computer"
            onClicked: sdrThread.refreshSdrDevices()
        }
        Label { text: "Error [PPM]" }
        SpinBox {
            id: ppmSpin
            objectName: "ppmSpin"
            Layout.columnSpan: 2
            // The value counts hundredths of a ppm; it is shown in ppm.
            from: -20000
            to: 20000
            stepSize: 50
            editable: true
            textFromValue: function(value, locale) { return Number(value / 100).toLocaleString(locale, 'f', 2) }
            valueFromText: function(text, locale) { return Math.round(Number.fromLocaleString(locale, text) * 100) }
            validator: DoubleValidator { bottom: -200; top: 200; decimals: 2 }
            ToolTip.visible: hovered
            ToolTip.text: "Allows you to set the PPM of your particular device.\nYou can also edit the contents manually by typing in the input."
        }
        Label { text: "Gain [dB]" }
        SpinBox {
            id: gainSpin
            objectName: "gainSpin"
            Layout.columnSpan: 2
            from: -50
            to: 50
            value: 0
            ToolTip.visible: hovered
            ToolTip.text: "Allows you to set the gain of your particular device. Setting it to 0 results in AGC."
        }
        Label { text: "Offset [Hz]" }
        SpinBox {
            id: offsetSpin
            objectName: "sdrOffsetSpin"
            Layout.columnSpan: 2
            from: -25000
            to: 25000
            stepSize: 10
            editable: true
            ToolTip.visible: hovered
            ToolTip.text: "Adds a frequency offset to the SDR's frequency."
            onValueChanged: {
                group.offsets = PerSatellite.withValueAt(group.offsets, group.satelliteIndex, value)
                sdrThread.setOffset(value)
            }
        }
        Label { text: "Frequency [Hz]:" }
        Label {
            objectName: "sdrFrequencyLabel"
            Layout.columnSpan: 2
            font.pixelSize: 20
            text: String(sdrThread.currentFrequency)
        }
    }
}
