import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A number that is 0 while the switch is on; with the switch off the
// operator gives it.
ColumnLayout {
    property alias caption: switchRow.caption
    property alias switchText: toggle.text
    property alias valueCaption: valueRow.caption
    property alias box: numberBox
    readonly property int value: toggle.checked ? 0 : numberBox.value

    FieldRow {
        id: switchRow
        Switch { id: toggle; objectName: numberBox.objectName + "Switch"; checked: true }
    }
    FieldRow {
        id: valueRow
        visible: !toggle.checked
        NumberBox { id: numberBox }
    }
}
