import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A captioned combo box whose i-th entry sets one packet property to
// values[i] (to i when values is empty); optionally the chosen entry's
// explanation below it.
ColumnLayout {
    property string field
    property alias caption: row.caption
    property alias model: combo.model
    property var values: []
    property var explanations: []
    property int comboWidth: 260
    property bool richExplanation: false
    function codeAt(index) { return values.length > 0 ? values[index] : index }
    FieldRow {
        id: row
        ComboBox {
            id: combo
            objectName: field
            Layout.preferredWidth: comboWidth
            currentIndex: values.length > 0 ? values.indexOf(commandDialog.packet[field]) : commandDialog.packet[field]
            onActivated: commandDialog.setField(field, codeAt(index))
        }
    }
    Label {
        objectName: field + "Explanation"
        visible: explanations.length > 0
        Layout.leftMargin: commandDialog.leftColumnWidth + row.spacing
        Layout.preferredWidth: 300
        wrapMode: Text.Wrap
        textFormat: richExplanation ? Text.RichText : Text.PlainText
        text: combo.currentIndex >= 0 && combo.currentIndex < explanations.length ? explanations[combo.currentIndex] : ""
    }
}
