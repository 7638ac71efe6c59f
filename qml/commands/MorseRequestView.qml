import QtQuick 2.15
import QtQuick.Layouts 1.15

ColumnLayout {
    StartTimeRow { objectName: "morseTimeRow"; caption: "Morse time"; nowText: "Send now" }
    PacketText { caption: "Message"; field: "morseMessage"; maximumLength: 12 }
}
