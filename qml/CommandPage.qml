import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import k1obc 1.0
import "commands"

// The ground-station link and the uplink command queue: connect to the
// server, build commands in dialogs, and send or clear the queue.
Item {
    id: commandPage
    objectName: "commandPage"
    implicitHeight: pageColumn.implicitHeight + 20
    implicitWidth: pageColumn.implicitWidth + 20

    // A sending window as the decoder opens one when the satellite listens:
    // first command after 500 ms, then one every 650 ms, closed after 9.5 s.
    readonly property int sendStartDelayMs: 500
    readonly property int sendIntervalMs: 650
    readonly property int sendWindowMs: 9500
    readonly property alias commandMenu: commandMenu

    // Opens a new dialog for the command of the table's row `index`; returns it.
    function openCommand(index) {
        var dialog = commandDialogComponent.createObject(commandPage.Window.window)
        dialog.x = commandPage.Window.window.x + 40
        dialog.y = commandPage.Window.window.y + 40
        dialog.accepted.connect(function() { queueCommand(dialog) })
        dialog.rejected.connect(function() { dialog.destroy() })
        dialog.openCommand(CommandTable.entries[index])
        return dialog
    }

    function queueCommand(dialog) {
        // The repeater's key stays out of the log.
        var shown = dialog.packetType === OBC.UplinkPacketType_SetHamRepeaterMode ? "(HAM repeater mode, key not logged)"
                                                                                  : dialog.packet
        console.log("enqueueing packet:", shown)
        console.log("when:", dialog.when)
        gndConnection.queueUplink(dialog.repeat, dialog.when, dialog.packet)
        dialog.destroy()
    }

    Component {
        id: commandDialogComponent
        CommandDialog {}
    }

    ColumnLayout {
        id: pageColumn
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        GroupBox {
            title: "Command queue"
            Layout.fillWidth: true
            Layout.preferredHeight: 100
            ListView {
                objectName: "commandQueueList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: gndConnection.commands
                ScrollBar.vertical: ScrollBar {}
                delegate: Label {
                    text: modelData
                    font.family: defaultMonotypeFontFamily
                }
            }
        }

        RowLayout {
            spacing: 10
            Label {
                objectName: "connectionStatus"
                text: gndConnection.isConnected ? "Connected to " + ipField.text + ":" + portField.text : "Disconnected"
                color: gndConnection.isConnected ? "green" : "red"
            }
            Label { text: "IP address" }
            TextField {
                id: ipField
                objectName: "ipField"
                maximumLength: 15
                text: gndIp
                enabled: !gndConnection.isConnected
            }
            Label { text: "Port" }
            TextField {
                id: portField
                objectName: "portField"
                text: gndPort
                // A TCP port number; larger numbers cannot be reached.
                validator: IntValidator { bottom: 1; top: 65535 }
                enabled: !gndConnection.isConnected
            }
            Button {
                objectName: "connectButton"
                text: "Connect"
                enabled: !gndConnection.isConnected && portField.acceptableInput
                onClicked: gndConnection.connectToServer(ipField.text, parseInt(portField.text, 10))
            }
            Button {
                objectName: "disconnectButton"
                text: "Disconnect"
                enabled: gndConnection.isConnected
                onClicked: gndConnection.disconnectFromServer()
            }
            Item { Layout.fillWidth: true }
            Button {
                id: createButton
                objectName: "createCommandButton"
                text: "Create command"
                onClicked: commandMenu.open()
                Menu {
                    id: commandMenu
                    objectName: "commandMenu"
                    y: createButton.height
                    Repeater {
                        model: CommandTable.entries
                        MenuItem {
                            objectName: "commandMenuItem" + index
                            text: modelData.menu
                            onTriggered: commandPage.openCommand(index)
                        }
                    }
                }
            }
            Button {
                objectName: "clearQueueButton"
                text: "Clear queue"
                enabled: gndConnection.isConnected
                onClicked: gndConnection.clearCommandQueue()
            }
            Button {
                objectName: "sendQueueButton"
                text: "Send queue"
                enabled: gndConnection.isConnected
                onClicked: gndConnection.startSendingCommands(sendStartDelayMs, sendIntervalMs, sendWindowMs)
            }
        }
    }
}
