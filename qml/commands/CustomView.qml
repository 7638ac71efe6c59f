import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The text itself is the command.
FieldRow {
    caption: "Raw ASCII command"
    TextField {
        objectName: "customText"
        Layout.preferredWidth: 400
        maximumLength: 64
        onTextChanged: commandDialog.packet = text
    }
}
