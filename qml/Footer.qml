import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Live figures under the pages: the upload queue, the link's data rate and
// packet length, and the packets received in the last second.
ToolBar {
    id: footer
    property int pending: 0
    property int uploadErrors: 0
    property int datarate: 5000
    property int packetLength: 333
    property int packetsPerSecond: 0

    component Separator: Rectangle {
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        color: palette.mid
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10
        Label { objectName: "pendingLabel"; text: "Pending packets: " + footer.pending }
        Separator {}
        Label { objectName: "uploadErrorsLabel"; text: "Recent upload errors: " + footer.uploadErrors }
        Separator {}
        Label { objectName: "datarateLabel"; text: "Datarate: " + footer.datarate }
        Separator {}
        Label { objectName: "packetLengthLabel"; text: "Packet length: " + footer.packetLength }
        Separator {}
        Item { Layout.fillWidth: true }
        Label { objectName: "packetsReceivedLabel"; text: "Packets received: " + footer.packetsPerSecond }
    }
}
