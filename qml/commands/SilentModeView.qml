import QtQuick 2.15
import QtQuick.Layouts 1.15

// Silence lasts at most a week, so that a mistyped duration cannot keep the
// satellite quiet for years.
ColumnLayout {
    StartTimeRow { objectName: "startTimeRow"; caption: "Start time" }
    PacketNumber { caption: "Duration [s]"; field: "silentDuration"; from: 30; to: 7 * 24 * 3600 }
}
