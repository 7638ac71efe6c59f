import QtQuick 2.15
import QtQuick.Controls 2.15

// One cell of a telemetry table: red when its row lies outside its limits.
Label {
    property bool ok: true
    padding: 2
    wrapMode: Text.WrapAnywhere
    color: ok ? palette.windowText : "red"
}
