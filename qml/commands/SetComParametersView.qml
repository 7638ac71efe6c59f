import QtQuick 2.15
import QtQuick.Layouts 1.15
import "."

ColumnLayout {
    DataRateChoice {}
    PacketChoice {
        field: "txPowerLevel"
        caption: "Power level"
        model: CommandTable.powerLevelTexts
    }
    PacketNumber { caption: "Idle time (normal):"; field: "idleTimeNormal"; from: 1000; to: 15000; stepSize: 200 }
    PacketNumber { caption: "Idle time (saving):"; field: "idleTimeSaving"; from: 1000; to: 15000; stepSize: 200 }
    PacketNumber { caption: "Idle time (emerg.):"; field: "idleTimeEmergency"; from: 1000; to: 15000; stepSize: 200 }
    PacketNumber { caption: "Idle OFF limit:"; field: "idleIsOffLimit"; from: 500; to: 16000; stepSize: 100 }
}
