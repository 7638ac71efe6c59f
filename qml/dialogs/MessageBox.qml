import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A message of the station to the operator: an icon, a text and its answers.
// iconKind: "critical", "warning", "question" or "information".
Dialog {
    id: box
    property string text: ""
    property string iconKind: "critical"
    property var buttons: ["Ok"]
    signal answered(string button)
    signal yes()
    signal no()

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(560, Overlay.overlay ? Overlay.overlay.width - 40 : 560)

    readonly property var iconStyles: ({
        critical: { colour: "#c62828", glyph: "×" },
        warning: { colour: "#ef8f00", glyph: "!" },
        question: { colour: "#1565c0", glyph: "?" },
        information: { colour: "#1565c0", glyph: "i" }
    })

    RowLayout {
        width: parent.width
        spacing: 16
        Rectangle {
            objectName: "messageIcon_" + box.iconKind
            Layout.alignment: Qt.AlignTop
            width: 40
            height: 40
            radius: box.iconKind === "warning" ? 4 : 20
            color: box.iconStyles[box.iconKind].colour
            Label {
                anchors.centerIn: parent
                text: box.iconStyles[box.iconKind].glyph
                color: "white"
                font.bold: true
                font.pixelSize: 26
            }
        }
        Label {
            objectName: "messageText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: box.text
        }
    }

    // Standard buttons, laid out in the platform's order with their roles.
    readonly property var standardFlags: ({
        Ok: Dialog.Ok,
        Yes: Dialog.Yes,
        No: Dialog.No,
        Cancel: Dialog.Cancel
    })
    standardButtons: buttons.reduce(function(flags, name) { return flags | standardFlags[name] }, Dialog.NoButton)

    Connections {
        target: box.footer
        function onClicked(button) {
            for (var i = 0; i < box.buttons.length; ++i) {
                var name = box.buttons[i]
                if (button !== box.standardButton(box.standardFlags[name]))
                    continue
                box.answered(name)
                if (name === "Yes")
                    box.yes()
                else if (name === "No")
                    box.no()
            }
        }
    }
}
