import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

GroupBox {
    id: group
    title: "Miscellaneous"
    // 0 Always, 1 Never, 2 Ask, as stored under "saveSettingsOnExit".
    property alias saveSettingsOnExit: exitCombo.currentIndex
    property alias satelliteIndex: satelliteCombo.currentIndex
    // Satellite list of the main window: text and catalogue number.
    property var satellites: []
    signal satelliteChosen(int index, var catalogueNumber)

    function store() {
        settingsHolder.mnpae = positionCombo.currentIndex === 1
        settingsHolder.mssoe = exitCombo.currentIndex
        settingsHolder.msatidx = satelliteCombo.currentIndex
    }

    function chooseSatellite(index) {
        if (index === 0)
            satelliteChanger.changeToKELP1()
        else if (index === 1)
            satelliteChanger.changeToKELPP()
        else if (index === 2)
            satelliteChanger.changeToVEX1()
        else
            return
        satelliteChosen(index, satellites[index].catalogueNumber)
    }

    Connections {
        target: settingsHandler
        function onLoadMiscSettings(newPacketsAtEnd, saveSettingsOnExit, satelliteIndex, spectogramSDRSensitivity) {
            positionCombo.currentIndex = newPacketsAtEnd ? 1 : 0
            exitCombo.currentIndex = saveSettingsOnExit
            satelliteCombo.currentIndex = satelliteIndex
            group.chooseSatellite(satelliteIndex)
        }
    }
    Connections {
        target: satelliteChanger
        function onNewBaseFrequency(newFrequencyHz) {
            console.log("Base frequency has been changed to " + newFrequencyHz)
        }
    }

    GridLayout {
        width: parent.width
        columns: 2
        Label { text: "New packet position"; visible: false }
        ComboBox {
            id: positionCombo
            visible: false
            model: ["Top", "Bottom"]
            onCurrentIndexChanged: packetTableModel.insertAtEnd = currentIndex === 1
        }
        Label { text: "Save settings on exit" }
        ComboBox {
            id: exitCombo
            objectName: "saveOnExitCombo"
            model: ["Always", "Never", "Ask"]
            currentIndex: 2
        }
        Label { text: "Satellite" }
        ComboBox {
            id: satelliteCombo
            objectName: "satelliteCombo"
            model: group.satellites.map(function(satellite) { return satellite.text })
            onActivated: group.chooseSatellite(index)
        }
    }
}
