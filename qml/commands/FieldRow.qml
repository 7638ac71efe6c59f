import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A caption in the dialog's label column, followed by the row's controls.
RowLayout {
    property alias caption: captionLabel.text
    spacing: 8
    Label {
        id: captionLabel
        Layout.preferredWidth: commandDialog.leftColumnWidth
        wrapMode: Text.Wrap
    }
}
