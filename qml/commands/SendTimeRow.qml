import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import ".."

// A point in time for a command: now, or a UTC time picked in a calendar.
FieldRow {
    id: timeRow
    caption: "Send when?"
    property alias nowText: nowSwitch.text
    readonly property alias rightNow: nowSwitch.checked
    // Seconds since 1970-01-01 UTC.
    property real pickedTime: Math.floor(Date.now() / 1000)
    // How many days ahead the calendar offers; -1 for no limit.
    property int maxDateDiffDays: -1
    // The switch was flipped or a new time picked.
    signal timeChosen()

    function sendTime() { return rightNow ? Math.floor(Date.now() / 1000) : pickedTime }
    function utcText(seconds) {
        return new Date(seconds * 1000).toISOString().slice(0, 19).replace("T", " ") + " UTC"
    }

    Switch {
        id: nowSwitch
        objectName: "rightNowSwitch"
        text: "Right now"
        checked: true
        onToggled: timeRow.timeChosen()
    }
    Label {
        objectName: "pickedTimeLabel"
        visible: !nowSwitch.checked
        text: timeRow.utcText(timeRow.pickedTime)
    }
    Button {
        objectName: "changeTimeButton"
        visible: !nowSwitch.checked
        text: "Change"
        onClicked: {
            picker.setTime(timeRow.pickedTime)
            if (timeRow.maxDateDiffDays >= 0)
                picker.setMaxDateDiffDays(timeRow.maxDateDiffDays)
            pickerWindow.show()
        }
    }

    Window {
        id: pickerWindow
        objectName: "dateTimePickerWindow"
        title: timeRow.caption
        modality: Qt.ApplicationModal
        flags: Qt.Dialog
        color: pickerPalette.window
        width: pickerColumn.implicitWidth + 40
        height: pickerColumn.implicitHeight + 40
        SystemPalette { id: pickerPalette }
        ColumnLayout {
            id: pickerColumn
            x: 20
            y: 20
            DateTimePicker { id: picker; objectName: "dateTimePicker" }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Button {
                    objectName: "pickerOkButton"
                    text: "Ok"
                    onClicked: {
                        timeRow.pickedTime = picker.time()
                        pickerWindow.close()
                        timeRow.timeChosen()
                    }
                }
                Button { text: "Cancel"; onClicked: pickerWindow.close() }
            }
        }
    }
}
