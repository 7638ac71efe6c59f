import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

// The commands sent recently and whether the satellite acknowledged them.
Window {
    id: trackerWindow
    objectName: "commandTrackerDialog"
    title: "Command tracker"
    width: 450
    height: 600
    color: palette.window

    SystemPalette { id: palette }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        Label { text: "Commands sent recently:" }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: commandTracker
            ScrollBar.vertical: ScrollBar {}
            delegate: ColumnLayout {
                width: ListView.view.width
                spacing: 2
                Label { textFormat: Text.RichText; text: "<b>Uplink ID:</b> " + model.uplinkId }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.RichText
                    wrapMode: Text.WrapAnywhere
                    text: "<b>Command:</b> <span style=\"font-family:'" + defaultMonotypeFontFamily + "'\">"
                          + model.commandString + "</span>"
                }
                Label { textFormat: Text.RichText; text: "<b>Sent:</b> " + model.sentTimeString }
                Label {
                    textFormat: Text.RichText
                    text: model.acknowledged
                          ? "<b>Acknowledged</b>: <font color=\"green\">" + model.acknowledgedTimeString + "</font>"
                          : "<font color=\"red\"><b>Not yet acknowledged</b></font>"
                }
                Rectangle { Layout.fillWidth: true; height: 2; color: "steelblue" }
            }
        }
        Button {
            Layout.alignment: Qt.AlignRight
            text: "Close"
            onClicked: trackerWindow.close()
        }
    }
}
