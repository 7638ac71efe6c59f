import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls 1.4 as Controls1
import QtQuick.Layouts 1.15

// A date in a calendar and a time of day, both meant as UTC. The calendar
// works in local dates, so it holds the UTC year, month and day as a local
// date; nothing else in it is used.
ColumnLayout {
    id: picker

    // Seconds since 1970-01-01 UTC.
    function time() {
        var date = calendar.selectedDate
        return Date.UTC(date.getFullYear(), date.getMonth(), date.getDate(),
                        hourBox.value, minuteBox.value, secondBox.value) / 1000
    }

    function setTime(seconds) {
        var utc = new Date(seconds * 1000)
        calendar.selectedDate = new Date(utc.getUTCFullYear(), utc.getUTCMonth(), utc.getUTCDate())
        hourBox.value = utc.getUTCHours()
        minuteBox.value = utc.getUTCMinutes()
        secondBox.value = utc.getUTCSeconds()
    }

    // Offers only the dates from today (UTC) to days later.
    function setMaxDateDiffDays(days) {
        var count = Number(days)
        if (days === null || days === "" || isNaN(count)) {
            console.error("Invalid days parameter in maximumDateDiffDays: " + days)
            return
        }
        var now = new Date()
        var today = new Date(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate())
        calendar.minimumDate = today
        calendar.maximumDate = new Date(today.getFullYear(), today.getMonth(), today.getDate() + count)
    }

    Controls1.Calendar {
        id: calendar
        objectName: "calendar"
        Layout.preferredWidth: 320
        Layout.preferredHeight: 260
    }
    RowLayout {
        Label { text: "Hour" }
        SpinBox { id: hourBox; objectName: "hourBox"; from: 0; to: 23; editable: true }
        Label { text: "Minute" }
        SpinBox { id: minuteBox; objectName: "minuteBox"; from: 0; to: 59; editable: true }
        Label { text: "Second" }
        SpinBox { id: secondBox; objectName: "secondBox"; from: 0; to: 59; editable: true }
    }
}
