import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

// One command being built: its title and description, the common options,
// the view with the command's own fields, and Ok and Cancel. The views edit
// `packet` through setField and setSelectionFlag (they find this window as
// `commandDialog`); on Ok the page queues (repeat, when, packet).
ApplicationWindow {
    id: commandDialog
    objectName: "commandDialog"
    title: "Create command"
    modality: Qt.ApplicationModal
    flags: Qt.Dialog

    readonly property int leftColumnWidth: 150
    readonly property int padding: 20
    property var entry: ({ title: "", description: "", view: "" })
    property int packetType: -1
    // The packet being edited; the custom commands keep their text or bytes here.
    property var packet
    readonly property int repeat: commonOptions.repeat
    // Send time in seconds since 1970-01-01 UTC, taken on Ok.
    property real when: 0
    readonly property alias view: fieldsLoader.item

    // Ok was pressed: rows that mean "now" take the time from here.
    signal aboutToQueue()
    signal accepted()
    signal rejected()

    readonly property int fittedWidth: Math.ceil(content.implicitWidth) + 2 * padding
    readonly property int fittedHeight: Math.ceil(content.implicitHeight) + 2 * padding
    minimumWidth: fittedWidth
    maximumWidth: fittedWidth
    minimumHeight: fittedHeight
    maximumHeight: fittedHeight
    width: fittedWidth
    height: fittedHeight

    function openCommand(commandEntry) {
        entry = commandEntry
        packetType = commandEntry.packetType
        packet = packetType >= 0 ? Packet.createUplink(packetType) : (commandEntry.custom === "text" ? "" : null)
        fieldsLoader.source = commandEntry.view
        show()
    }

    // Packets are values: edit a copy and store it back, so that every
    // binding on `packet` sees the change.
    function setField(name, value) {
        var edited = packet
        edited[name] = value
        packet = edited
    }

    // One flag of a measurement selection ("pcu", "usePcu2", 1).
    function setSelectionFlag(selection, flag, value) {
        var edited = packet
        var flags = edited[selection]
        flags[flag] = value
        edited[selection] = flags
        packet = edited
    }

    function accept() {
        var view = fieldsLoader.item
        if (view && typeof view.finish === "function" && !view.finish())
            return
        aboutToQueue()
        when = commonOptions.sendTime()
        accepted()
    }

    onClosing: rejected()

    ColumnLayout {
        id: content
        x: commandDialog.padding
        y: commandDialog.padding
        spacing: 8

        Label {
            objectName: "commandTitle"
            text: commandDialog.entry.title
            font.bold: true
            font.pixelSize: 16
        }
        Label {
            Layout.fillWidth: true
            Layout.preferredWidth: 460
            wrapMode: Text.Wrap
            text: commandDialog.entry.description
        }
        CommonOptions { id: commonOptions }
        Loader { id: fieldsLoader; Layout.fillWidth: true }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 10
            Button { objectName: "okButton"; text: "Ok"; onClicked: commandDialog.accept() }
            Button { objectName: "cancelButton"; text: "Cancel"; onClicked: commandDialog.rejected() }
        }
    }
}
