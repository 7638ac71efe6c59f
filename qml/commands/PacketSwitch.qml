import QtQuick 2.15
import QtQuick.Controls 2.15

// A captioned switch that shows one flag of the packet (0 or 1) and writes
// it back when flipped.
FieldRow {
    id: fieldRow
    property string field
    property alias text: flagSwitch.text
    Switch {
        id: flagSwitch
        objectName: fieldRow.field
        checked: commandDialog.packet[fieldRow.field] !== 0
        onCheckedChanged: if ((commandDialog.packet[fieldRow.field] !== 0) !== checked) commandDialog.setField(fieldRow.field, checked ? 1 : 0)
    }
}
