import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import k1obc 1.0
import "dialogs"

ApplicationWindow {
    id: mainWindow
    objectName: "mainWindow"
    visible: true
    minimumWidth: 800
    minimumHeight: 600
    width: Math.max(minimumWidth, Screen.desktopAvailableWidth)
    height: Math.max(minimumHeight, Screen.desktopAvailableHeight)
    title: satelliteList[currentSatellite].text + " GND Client Software"

    // Index, text and identifier of every satellite the station works, and
    // the catalogue number the tracker takes when the satellite is chosen
    // (none for KELP-1: the operator's own entry stays).
    readonly property var satelliteList: [
        { text: "KELP-1", id: "kelp1", catalogueNumber: undefined },
        { text: "KELP-P", id: "kelpp", catalogueNumber: 80001 },
        { text: "VEX-1", id: "vex1", catalogueNumber: 80002 }
    ]
    property int currentSatellite: 0
    property bool showBottomSection: true
    property bool showCommands: false
    property int margin: 10
    property int lastDatarate: 5000
    property int lastPacketLength: 333
    // Set once the operator has answered the exit question.
    property bool closeConfirmed: false

    // The latest telemetry of every satellite, which the Status page shows.
    // Slots 1 to 4 hold Telemetry1, Telemetry2, Telemetry3 and the Beacon;
    // VEX-1 also keeps its battery telemetry in slot 5.
    property var lastTelemetry1packet_kelp1: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry1, 0)
    property var lastTelemetry2packet_kelp1: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry2, 0)
    property var lastTelemetry3packet_kelp1: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry3, 0)
    property var lastTelemetry4packet_kelp1: Packet.createDownlink(OBC.DownlinkPacketType_Beacon, 0)
    property var lastTelemetry1packet_kelpp: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry1, 1)
    property var lastTelemetry2packet_kelpp: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry2, 1)
    property var lastTelemetry3packet_kelpp: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry3, 1)
    property var lastTelemetry4packet_kelpp: Packet.createDownlink(OBC.DownlinkPacketType_Beacon, 1)
    property var lastTelemetry1packet_vex1: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry1, 2)
    property var lastTelemetry2packet_vex1: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry2, 2)
    property var lastTelemetry3packet_vex1: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry3, 2)
    property var lastTelemetry4packet_vex1: Packet.createDownlink(OBC.DownlinkPacketType_Beacon, 2)
    property var lastTelemetry5packet_vex1: Packet.createDownlink(OBC.DownlinkPacketType_Telemetry3_V, 2)

    // Packet type byte of each telemetry slot.
    readonly property var telemetrySlotTypes: [
        OBC.DownlinkPacketType_Telemetry1, OBC.DownlinkPacketType_Telemetry2,
        OBC.DownlinkPacketType_Telemetry3, OBC.DownlinkPacketType_Beacon,
        OBC.DownlinkPacketType_Telemetry3_V
    ]

    // Packets are decoded for the satellite currently chosen, so that is the
    // satellite whose telemetry a new packet updates.
    function storeTelemetry(packet) {
        if (packet === undefined || packet === null || packet.packetType === undefined)
            return
        var slot = telemetrySlotTypes.indexOf(packet.packetType)
        var id = satelliteList[currentSatellite].id
        if (slot < 0 || (slot === 4 && id !== "vex1"))
            return
        mainWindow["lastTelemetry" + (slot + 1) + "packet_" + id] = packet
    }

    Connections {
        target: packetTableModel
        function onPacketAdded(packet) { mainWindow.storeTelemetry(packet) }
    }

    Connections {
        target: gndConnection
        function onNewDatarate(datarateBPS) { mainWindow.lastDatarate = datarateBPS }
        function onNewPacketLength(packetLength) { mainWindow.lastPacketLength = packetLength }
    }

    onClosing: {
        if (closeConfirmed)
            return
        uploader.logout()
        switch (settingsPage.saveSettingsOnExit) {
        case 0: // Always
            settingsPage.saveSettings()
            break
        case 1: // Never
            break
        default: // Ask
            close.accepted = false
            exitDialog.open()
        }
    }

    function quitConfirmed() {
        closeConfirmed = true
        mainWindow.close()
    }

    header: RowLayout {
        spacing: 0
        Button {
            id: optionsButton
            objectName: "optionsButton"
            text: optionsMenu.visible ? "Options ▲" : "Options ▼"
            onClicked: optionsMenu.visible ? optionsMenu.close() : optionsMenu.open()
            OptionsMenu {
                id: optionsMenu
                y: optionsButton.height
                onSaveSettingsRequested: settingsPage.saveSettings()
                onLoadPacketsRequested: manualInputDialog.open()
                onToggleBottomSection: mainWindow.showBottomSection = !mainWindow.showBottomSection
                onToggleCommands: mainWindow.showCommands = !mainWindow.showCommands
                onCommandTrackerRequested: commandTrackerDialog.show()
                onAboutRequested: aboutDialog.open()
            }
        }
        TabBar {
            id: tabBar
            objectName: "tabBar"
            Layout.fillWidth: true
            currentIndex: 0
            TabButton { text: "Settings"; objectName: "settingsTab" }
            TabButton { text: "Packets"; objectName: "packetsTab" }
            TabButton { text: "Status"; objectName: "statusTab" }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabBar.currentIndex
            SettingsPage {
                id: settingsPage
                objectName: "settingsPage"
                spectogram: spectogramComponent
                satellites: mainWindow.satelliteList
                onSatelliteChosen: mainWindow.currentSatellite = index
            }
            Loader {
                objectName: "packetsLoader"
                active: tabBar.currentIndex === 1
                source: "PacketPage.qml"
            }
            Loader {
                objectName: "statusLoader"
                active: tabBar.currentIndex === 2
                source: "StatusPage.qml"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            visible: mainWindow.showBottomSection
            spacing: 0
            Loader {
                objectName: "commandPageLoader"
                Layout.fillWidth: true
                active: uplinkEnabled && mainWindow.showCommands
                visible: active
                source: "CommandPage.qml"
            }
            SpectogramComponent {
                id: spectogramComponent
                Layout.fillWidth: true
                Layout.preferredHeight: 170
            }
        }
    }

    footer: Footer {
        pending: uploader.remaining
        uploadErrors: uploader.errorsInARow
        datarate: mainWindow.lastDatarate
        packetLength: mainWindow.lastPacketLength
        packetsPerSecond: packetTableModel.currentPPS
    }

    ExitDialog {
        id: exitDialog
        onSaveAndQuit: {
            settingsPage.saveSettings()
            mainWindow.quitConfirmed()
        }
        onQuitWithoutSaving: mainWindow.quitConfirmed()
    }
    AboutDialog { id: aboutDialog }
    ManualInputDialog { id: manualInputDialog }
    CommandTrackerDialog { id: commandTrackerDialog }
}
