import QtQuick 2.15
import QtQuick.Layouts 1.15

// What every command has: when to send it and how many times.
ColumnLayout {
    readonly property alias repeat: repeatBox.value
    function sendTime() { return sendTimeRow.sendTime() }

    SendTimeRow { id: sendTimeRow; objectName: "sendTimeRow" }
    FieldRow {
        caption: "Repeat count"
        NumberBox { id: repeatBox; objectName: "repeatCount"; from: 1; to: 10; value: 1 }
    }
}
