import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../dialogs"

// Every pair of hexadecimal digits is one byte of the command; anything
// else is refused with a message before the command is queued.
FieldRow {
    caption: "Raw HEX command"
    readonly property alias invalidHexMessage: invalidHexMessage

    function bytesOf(hex) {
        if (!/^([0-9A-F]{2})+$/.test(hex))
            return null
        var bytes = new Uint8Array(hex.length / 2)
        for (var i = 0; i < bytes.length; ++i)
            bytes[i] = parseInt(hex.substr(2 * i, 2), 16)
        return bytes.buffer
    }

    function finish() {
        var bytes = bytesOf(hexField.text)
        if (bytes === null) {
            invalidHexMessage.open()
            return false
        }
        commandDialog.packet = bytes
        return true
    }

    TextField {
        id: hexField
        objectName: "customHex"
        Layout.preferredWidth: 400
        maximumLength: 128
        onTextChanged: if (text !== text.toUpperCase()) text = text.toUpperCase()
    }

    MessageBox {
        id: invalidHexMessage
        objectName: "invalidHexMessage"
        iconKind: "warning"
        text: "The HEX command must be pairs of hexadecimal digits (0-9, A-F), at least one pair."
    }
}
