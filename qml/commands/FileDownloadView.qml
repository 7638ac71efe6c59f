import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The file is named by its ID or, with ID 0, by its name. The download
// starts the given number of seconds after the command arrives, which the
// 24-bit field limits to 194 days.
ColumnLayout {
    readonly property int maxDelaySeconds: 16777215
    property bool ready: false

    function apply() {
        if (!ready)
            return
        var edited = commandDialog.packet
        edited.fileId = useIdSwitch.checked ? fileIdBox.value : 0
        edited.name = nameField.text
        edited.relativeTime = Math.min(maxDelaySeconds, Math.max(0, downloadTime.sendTime() - Math.floor(Date.now() / 1000)))
        edited.offset = offset.value
        edited.length = size.value
        commandDialog.packet = edited
    }
    // The delay counts from the moment the command is queued.
    Connections {
        target: commandDialog
        function onAboutToQueue() { apply() }
    }
    Component.onCompleted: {
        nameField.text = commandDialog.packet.name
        ready = true
        apply()
    }

    FieldRow {
        caption: "Which file?"
        Switch { id: useIdSwitch; objectName: "useFileId"; text: "Use file ID"; onCheckedChanged: apply() }
    }
    FieldRow {
        caption: "Specify file ID:"
        visible: useIdSwitch.checked
        NumberBox { id: fileIdBox; objectName: "fileId"; from: 1; to: 255; onValueChanged: apply() }
    }
    FieldRow {
        caption: "Specify file name:"
        visible: !useIdSwitch.checked
        TextField {
            id: nameField
            objectName: "name"
            Layout.preferredWidth: 260
            maximumLength: 10
            onTextChanged: apply()
        }
    }
    SendTimeRow {
        id: downloadTime
        objectName: "downloadTimeRow"
        caption: "Download time"
        maxDateDiffDays: Math.floor(maxDelaySeconds / 86400)
        onTimeChosen: apply()
    }
    SwitchedNumber {
        id: offset
        caption: "Download offset"
        switchText: "Download file from start"
        valueCaption: "Offset in file:"
        box { objectName: "offset"; from: 0; to: 16777215; stepSize: 217 }
        onValueChanged: apply()
    }
    SwitchedNumber {
        id: size
        caption: "Download size"
        switchText: "Download whole file"
        valueCaption: "Limit download size:"
        box { objectName: "length"; from: 0; to: 16777215; stepSize: 1024 }
        onValueChanged: apply()
    }
    DataRateChoice {}
    PacketSwitch { caption: "Delete file?"; field: "shouldDelete"; text: "Delete file after download" }
}
