import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A switch that may be used only under a condition; while it may not, its
// text says in red why.
Switch {
    id: guarded
    property string enabledText
    property string disabledText
    Layout.fillWidth: true
    text: enabled ? enabledText : "<font color=\"red\">" + disabledText + "</font>"
    contentItem: Label {
        leftPadding: guarded.indicator.width + guarded.spacing
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        text: guarded.text
    }
}
