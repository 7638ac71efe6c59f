import QtQuick 2.15
import QtQuick.Controls 2.15

ApplicationWindow {
    id: mainWindow
    visible: true
    width: 1280
    height: 800
    title: "KELP-1 GND Client Software"

    Label {
        anchors.centerIn: parent
        text: satelliteChanger.satelliteName
    }
}
