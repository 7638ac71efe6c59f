import QtQuick 2.15

// A send-time row that gives the packet's startTimestamp; "now" is the
// moment the command is queued.
SendTimeRow {
    id: startRow
    function write() { commandDialog.setField("startTimestamp", sendTime()) }
    onTimeChosen: write()
    Component.onCompleted: write()
    Connections {
        target: commandDialog
        function onAboutToQueue() { startRow.write() }
    }
}
