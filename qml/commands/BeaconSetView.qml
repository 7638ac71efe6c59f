import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Position 80, one past the end of the beacon message, tells the satellite
// to clear the message.
ColumnLayout {
    readonly property int clearPosition: 80
    property bool ready: false

    function apply() {
        if (!ready)
            return
        var edited = commandDialog.packet
        edited.startIndex = clearSwitch.checked ? clearPosition : positionBox.value
        edited.beaconFragment = messageField.text
        commandDialog.packet = edited
    }
    Component.onCompleted: {
        messageField.text = commandDialog.packet.beaconFragment
        positionBox.value = commandDialog.packet.startIndex
        ready = true
        apply()
    }

    FieldRow {
        caption: "Clear beacon?"
        Switch { id: clearSwitch; objectName: "clearBeacon"; onCheckedChanged: apply() }
    }
    FieldRow {
        caption: "Message"
        visible: !clearSwitch.checked
        TextField {
            id: messageField
            objectName: "beaconFragment"
            Layout.preferredWidth: 260
            maximumLength: 20
            onTextChanged: apply()
        }
    }
    FieldRow {
        caption: "Position"
        visible: !clearSwitch.checked
        NumberBox { id: positionBox; objectName: "startIndex"; from: 0; to: clearPosition - 1; onValueChanged: apply() }
    }
}
