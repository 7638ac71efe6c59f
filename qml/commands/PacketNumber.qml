import QtQuick 2.15

// A captioned number box that shows one packet property and writes it back
// on every change.
FieldRow {
    id: fieldRow
    property string field
    property alias box: numberBox
    property alias from: numberBox.from
    property alias to: numberBox.to
    property alias stepSize: numberBox.stepSize
    NumberBox {
        id: numberBox
        objectName: fieldRow.field
        value: commandDialog.packet[fieldRow.field]
        onValueChanged: if (commandDialog.packet[fieldRow.field] !== value) commandDialog.setField(fieldRow.field, value)
    }
}
