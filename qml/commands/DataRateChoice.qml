import QtQuick 2.15
import "."

// The COM transmitter's data rate, as the packet's txDataRate code.
PacketChoice {
    field: "txDataRate"
    caption: "Data rate"
    comboWidth: 200
    model: CommandTable.dataRateTexts
}
