import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// An editable whole-number box that shows plain digits (no group separators).
SpinBox {
    editable: true
    Layout.preferredWidth: 200
    textFromValue: function(value) { return value.toString() }
    valueFromText: function(text) { return parseInt(text, 10) }
    validator: IntValidator { bottom: Math.min(from, to); top: Math.max(from, to) }
}
