import QtQml 2.15
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PerSatelliteValues.js" as PerSatellite

GroupBox {
    id: group
    title: "Radio"
    property int satelliteIndex: 0
    property bool trackingRunning: false
    property string offsets: "0,0,0"
    property alias running: radioSwitch.checked
    signal serialPortError()

    // Model names and the radio each one drives; "KELP" is the serial packet
    // receiver, "Hamlib rigctld" a rig behind Hamlib's daemon (port "host:port").
    readonly property var models: ["FT-817", "FT-847", "FT-991", "ICOM", "TS-2000", "KELP", "Hamlib rigctld"]
    readonly property var radios: [ft817, ft847, ft991, icom, ts2000, kelpradio, hamlibRadio]
    readonly property bool overNetwork: radio === hamlibRadio
    readonly property var radio: radios[modelCombo.currentIndex]
    // Models whose on/off commands switch only their CAT interface.
    readonly property bool switchesOnlyCat: models[modelCombo.currentIndex] === "FT-847"

    onSatelliteIndexChanged: offsetSpin.value = PerSatellite.valueAt(offsets, satelliteIndex)
    onTrackingRunningChanged: if (!trackingRunning && radioSwitch.checked) {
        radioSwitch.checked = false
        radio.stop()
    }

    function store() {
        settingsHolder.racp = portCombo.currentText
        settingsHolder.rabr = parseInt(baudCombo.currentText, 10)
        settingsHolder.raoffs = offsets
        settingsHolder.ram = modelCombo.currentText
        settingsHolder.rasrto = turnOnOffCheck.checked
        settingsHolder.rakr5voso = fiveVoltSwitch.checked
    }

    Connections {
        target: settingsHandler
        function onLoadRadioSettings(COMPort, baudRate, offsets, model, shouldRadioTurnOn, kelpRadio5VOutSwitchOn) {
            var port = portCombo.find(COMPort)
            if (port >= 0)
                portCombo.currentIndex = port
            var baud = baudCombo.find(String(baudRate))
            if (baud >= 0)
                baudCombo.currentIndex = baud
            group.offsets = offsets
            offsetSpin.value = PerSatellite.valueAt(offsets, group.satelliteIndex)
            var modelIndex = modelCombo.find(model)
            if (modelIndex >= 0)
                modelCombo.currentIndex = modelIndex
            turnOnOffCheck.checked = shouldRadioTurnOn
            fiveVoltSwitch.checked = kelpRadio5VOutSwitchOn
        }
    }

    // Not an item: the group box sizes itself from its one layout.
    Instantiator {
        model: group.radios
        delegate: Connections {
            target: modelData
            function onSerialPortErrorSignal() {
                if (modelData !== group.radio || !radioSwitch.checked)
                    return
                radioSwitch.checked = false
                logger.writeToLog("Radio error: An error has occurred during communcation through the COM port.")
                group.serialPortError()
            }
        }
    }

    GridLayout {
        width: parent.width
        columns: 2
        GuardedSwitch {
            id: radioSwitch
            objectName: "radioSwitch"
            Layout.columnSpan: 2
            enabled: group.trackingRunning && (group.overNetwork || deviceDiscovery.serialPortCount > 0)
            enabledText: "Control a radio"
            disabledText: "Radio controlling is only allowed if tracking is running and a radio is connected"
            onToggled: {
                if (checked)
                    group.radio.start(portCombo.editText || portCombo.currentText, parseInt(baudCombo.currentText, 10),
                                      offsetSpin.value, turnOnOffCheck.checked)
                else
                    group.radio.stop()
            }
        }
        Label { text: "Model" }
        ComboBox {
            id: modelCombo
            objectName: "radioModelCombo"
            enabled: !radioSwitch.checked
            model: group.models
        }
        Label { text: "Offset [Hz]" }
        SpinBox {
            id: offsetSpin
            objectName: "radioOffsetSpin"
            from: -25000
            to: 25000
            stepSize: 10
            editable: true
            onValueChanged: {
                group.offsets = PerSatellite.withValueAt(group.offsets, group.satelliteIndex, value)
                group.radio.setOffset(value)
            }
        }
        Label { text: "Frequency [Hz]:" }
        Label {
            objectName: "radioFrequencyLabel"
            text: radioSwitch.checked ? group.radio.currentFrequency : "N/A"
            ToolTip.visible: frequencyArea.containsMouse
            ToolTip.text: "Frequency is only sent to the radio periodically, when tracking is enabled and elevation >= -5°"
            MouseArea { id: frequencyArea; anchors.fill: parent; hoverEnabled: true }
        }
        Label { text: group.overNetwork ? "Daemon" : "COM port" }
        ComboBox {
            id: portCombo
            objectName: "radioPortCombo"
            Layout.preferredWidth: 275
            // A Hamlib daemon is given as host:port.
            editable: group.overNetwork
            model: group.overNetwork ? ["localhost:4532"] : deviceDiscovery.serialPorts
            textRole: group.overNetwork ? "" : "display"
        }
        Label { text: "Baud rate" }
        ComboBox {
            id: baudCombo
            objectName: "radioBaudCombo"
            model: ["4800", "9600", "19200", "38400"]
        }
        CheckBox {
            id: turnOnOffCheck
            objectName: "turnOnOffCheck"
            Layout.columnSpan: 2
            text: group.switchesOnlyCat ? "Turn CAT on and off" : "Turn on and off"
        }
        Switch {
            id: fiveVoltSwitch
            objectName: "fiveVoltSwitch"
            Layout.columnSpan: 2
            text: "5V out"
            ToolTip.visible: hovered
            ToolTip.text: "Send 5V DC to the preamplifier"
            onCheckedChanged: kelpradio.set5VOut(checked)
        }
    }
}
