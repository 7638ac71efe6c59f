import QtQml 2.15
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

GroupBox {
    id: group
    title: "Rotator"
    property bool trackingRunning: false
    property alias running: rotatorSwitch.checked
    // "G5500" on a serial port, or a rotator behind Hamlib's rotctld (port "host:port").
    readonly property var rotators: [g5500, hamlibRotator]
    readonly property var rotator: rotators[modelCombo.currentIndex]
    readonly property bool overNetwork: rotator === hamlibRotator
    signal serialPortError()

    onTrackingRunningChanged: if (!trackingRunning && rotatorSwitch.checked) {
        rotatorSwitch.checked = false
        rotator.stop()
    }

    function store() {
        settingsHolder.rocp = portCombo.currentText
        settingsHolder.robr = parseInt(baudCombo.currentText, 10)
        settingsHolder.rom = modelCombo.currentText
        settingsHolder.rocde = elevationCombo.currentIndex === 1
        settingsHolder.roazsp = stopSpin.value
        settingsHolder.rosp = parkCheck.checked
        settingsHolder.ropaz = parkAzimuthSpin.value
        settingsHolder.ropelev = parkElevationSpin.value
    }

    Connections {
        target: settingsHandler
        function onLoadRotatorSettings(COMPort, baudRate, model, canDo180Elev, azStopPoint, shouldPark, parkingAz, parkingElev) {
            var port = portCombo.find(COMPort)
            if (port >= 0)
                portCombo.currentIndex = port
            var baud = baudCombo.find(String(baudRate))
            if (baud >= 0)
                baudCombo.currentIndex = baud
            var modelIndex = modelCombo.find(model)
            if (modelIndex >= 0)
                modelCombo.currentIndex = modelIndex
            elevationCombo.currentIndex = canDo180Elev ? 1 : 0
            stopSpin.value = azStopPoint
            parkCheck.checked = shouldPark
            parkAzimuthSpin.value = parkingAz
            parkElevationSpin.value = parkingElev
        }
    }
    // Not an item: the group box sizes itself from its one layout.
    Instantiator {
        model: group.rotators
        delegate: Connections {
            target: modelData
            function onSerialPortErrorSignal() {
                if (modelData === group.rotator)
                    group.reportSerialPortError()
            }
        }
    }

    function reportSerialPortError() {
        if (!rotatorSwitch.checked)
            return
        rotatorSwitch.checked = false
        logger.writeToLog("Rotator error: An error has occurred during communcation through the COM port.")
        group.serialPortError()
    }

    GridLayout {
        width: parent.width
        columns: 2
        GuardedSwitch {
            id: rotatorSwitch
            objectName: "rotatorSwitch"
            Layout.columnSpan: 2
            enabled: group.trackingRunning && (group.overNetwork || deviceDiscovery.serialPortCount > 0)
            enabledText: "Control an antenna rotator"
            disabledText: "Antenna rotator controlling is only allowed if tracking is running and a rotator is connected"
            onToggled: {
                if (checked)
                    group.rotator.start(portCombo.editText || portCombo.currentText, parseInt(baudCombo.currentText, 10), parkAzimuthSpin.value,
                                parkElevationSpin.value, stopSpin.value, elevationCombo.currentIndex === 1,
                                parkCheck.checked)
                else
                    group.rotator.stop()
            }
        }
        CheckBox {
            id: parkCheck
            objectName: "parkCheck"
            Layout.columnSpan: 2
            text: "Park between passes"
        }
        Label { text: "Model" }
        ComboBox {
            id: modelCombo
            objectName: "rotatorModelCombo"
            enabled: !rotatorSwitch.checked
            model: ["G5500", "Hamlib rotctld"]
        }
        Label { text: group.overNetwork ? "Daemon" : "COM port" }
        ComboBox {
            id: portCombo
            objectName: "rotatorPortCombo"
            Layout.preferredWidth: 275
            editable: group.overNetwork
            model: group.overNetwork ? ["localhost:4533"] : deviceDiscovery.serialPorts
            textRole: group.overNetwork ? "" : "display"
        }
        Label { text: "Baud rate" }
        ComboBox {
            id: baudCombo
            objectName: "rotatorBaudCombo"
            model: ["1200", "2400", "4800", "9600"]
            currentIndex: 2
        }
        Label { text: "Maximum elevation [°]" }
        ComboBox { id: elevationCombo; model: ["90", "180"] }
        Label { text: "Azimuth stops at [°]" }
        SpinBox { id: stopSpin; objectName: "stopSpin"; from: -1; to: 359; editable: true }
        Label { text: "Parking azimuth [°]"; visible: parkCheck.checked }
        SpinBox { id: parkAzimuthSpin; from: 0; to: 360; editable: true; visible: parkCheck.checked }
        Label { text: "Parking elevation [°]"; visible: parkCheck.checked }
        SpinBox { id: parkElevationSpin; from: 0; to: 90; value: 90; editable: true; visible: parkCheck.checked }
    }
}
