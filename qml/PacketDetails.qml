import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// One packet of the table: its structured view where its type and satellite
// have one, otherwise its readable text.
Pane {
    id: details
    property int row: -1
    readonly property var packet: row >= 0 ? packetTableModel.getPacket(row) : undefined
    readonly property string satelliteName: row >= 0 ? packetTableModel.getSatelliteName(row) : ""
    readonly property int satellite: mainWindow.satelliteList.map(function(satellite) { return satellite.text })
                                                          .indexOf(satelliteName)
    // The structured view of the packet's type and satellite; none for other packets.
    readonly property var rows: packet !== undefined && satellite >= 0 ? Packet.packetRows(packet, satellite) : []
    signal closeRequested()

    ColumnLayout {
        anchors.fill: parent
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                font.bold: true
                elide: Text.ElideRight
                text: details.row >= 0 ? packetTableModel.detailedInformation(details.row)[2] || "" : ""
            }
            ToolButton {
                id: menuButton
                objectName: "detailsMenuButton"
                text: "⋮"
                onClicked: detailsMenu.open()
                Menu {
                    id: detailsMenu
                    y: menuButton.height
                    MenuItem {
                        text: "Copy raw packet to clipboard"
                        onTriggered: packetTableModel.copyToClipboard(details.row)
                    }
                }
            }
            ToolButton {
                objectName: "detailsCloseButton"
                text: "×"
                onClicked: details.closeRequested()
            }
        }
        PacketDetailsTable {
            id: structured
            objectName: "structuredView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: details.rows.length > 0
            packet: details.packet
            model: details.rows
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !structured.visible
            TextArea {
                objectName: "readableText"
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font.family: defaultMonotypeFontFamily
                font.pixelSize: 12
                text: details.row >= 0 ? packetTableModel.readableQString(details.row) : ""
            }
        }
    }
}
