import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A captioned text field that shows one text property of the packet and
// writes it back on every change.
FieldRow {
    id: fieldRow
    property string field
    property alias maximumLength: textField.maximumLength
    TextField {
        id: textField
        objectName: fieldRow.field
        Layout.preferredWidth: 260
        text: commandDialog.packet[fieldRow.field]
        onTextChanged: if (commandDialog.packet[fieldRow.field] !== text) commandDialog.setField(fieldRow.field, text)
    }
}
