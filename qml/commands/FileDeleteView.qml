import QtQuick 2.15
import QtQuick.Layouts 1.15

ColumnLayout {
    PacketText { caption: "File name:"; field: "fileName"; maximumLength: 10 }
    PacketSwitch { caption: "Filter"; field: "fileNameIsFilter"; text: "Delete the first 10 matching files" }
}
