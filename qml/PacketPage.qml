import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The received packets, newest first (or last), and the details of the one chosen.
Item {
    id: page
    objectName: "packetPage"
    property bool detailsOpen: packetTableModel.selectedRow >= 0
    property real detailsWidth: Math.max(300, width * 0.4)

    function closeDetails() {
        table.selectedRow = -1
        packetTableModel.selectedRow = -1
    }

    focus: true
    Keys.onEscapePressed: closeDetails()

    Image {
        anchors.centerIn: table
        width: Math.min(table.width, table.height) * 0.6
        height: width
        fillMode: Image.PreserveAspectFit
        source: "qrc:/images/logo.png"
        opacity: 0.07
    }

    CustomTableView {
        id: table
        objectName: "packetTable"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: details.visible ? details.left : parent.right
        model: packetTableModel
        selectedRow: packetTableModel.selectedRow
        columns: [
            { title: "Timestamp", role: "timestamp", width: 180 },
            { title: "Source", role: "source", width: 100 },
            { title: "Type", role: "type", width: 140 },
            { title: "Encoding", role: "encoding", width: 100 },
            { title: "Satellite", role: "satellite", width: 80 },
            { title: "RSSI", role: "rssi", width: 80 }
        ]
        onRowClicked: {
            packetTableModel.selectedRow = row
            page.forceActiveFocus()
        }
    }

    PacketDetails {
        id: details
        objectName: "packetDetails"
        visible: page.detailsOpen
        width: page.detailsWidth
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        row: packetTableModel.selectedRow
        onCloseRequested: page.closeDetails()

        // The left edge drags the panel's width.
        MouseArea {
            width: 6
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            cursorShape: Qt.SplitHCursor
            property real pressX: 0
            onPressed: pressX = mouse.x
            onPositionChanged: page.detailsWidth = Math.max(200, Math.min(page.width - 200,
                                                                   page.detailsWidth - (mouse.x - pressX)))
        }
    }
}
