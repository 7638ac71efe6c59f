import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// "Load packets": every non-empty line is decoded as typed in by the operator.
Dialog {
    id: dialog
    objectName: "manualInputDialog"
    modal: true
    width: 600
    height: 350
    anchors.centerIn: Overlay.overlay
    title: "Manual packet input"
    standardButtons: Dialog.Ok | Dialog.Cancel

    property alias packetText: packetArea.text

    ColumnLayout {
        anchors.fill: parent
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: "Please provide the packet(s) to be decoded in uppercase hexadecimal string format"
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                id: packetArea
                objectName: "manualPacketText"
                font.family: defaultMonotypeFontFamily
                wrapMode: TextEdit.WrapAnywhere
                selectByMouse: true
            }
        }
    }

    onAccepted: {
        var lines = packetArea.text.split("\n")
        for (var i = 0; i < lines.length; ++i) {
            var line = lines[i].trim()
            if (line.length > 0)
                packetDecoder.manualPacketInput("MANUAL", line)
        }
        packetArea.text = ""
    }
}
