import QtQuick 2.15
import QtQuick.Layouts 1.15

ColumnLayout {
    PacketText { caption: "AES key:"; field: "aesKey"; maximumLength: 16 }
    PacketSwitch { caption: "Enable"; field: "enable"; text: "If set, HAM repeater mode will be engaged" }
}
