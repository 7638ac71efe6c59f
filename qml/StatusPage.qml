import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The latest telemetry of the current satellite, one subsystem at a time.
Pane {
    id: page
    objectName: "statusPage"
    padding: 0
    readonly property string satelliteId: mainWindow.satelliteList[mainWindow.currentSatellite].id
    readonly property string satelliteText: mainWindow.satelliteList[mainWindow.currentSatellite].text
    readonly property var subsystems: ["OBC", "COM", "PCU", satelliteId === "vex1" ? "Battery" : "TID", "Solar"]
    property int selectedSubsystem: 0
    // The satellite's latest Telemetry1, Telemetry2, Telemetry3, Beacon and battery packets.
    readonly property var latestTelemetry: [1, 2, 3, 4, 5].map(function(slot) {
        return mainWindow["lastTelemetry" + slot + "packet_" + satelliteId]
    })

    function rowsOf(subsystem) {
        return Packet.subsystemRows(subsystem, mainWindow.currentSatellite, latestTelemetry)
    }
    readonly property var images: ({ kelp1: "qrc:/images/kelp_1.png", kelpp: "qrc:/images/kelp_p.png" })

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: mainWindow.margin
        Label {
            font.bold: true
            font.pixelSize: 20
            text: page.satelliteText + " status: " + page.subsystems[page.selectedSubsystem]
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                ButtonGroup { id: subsystemButtons }
                Repeater {
                    model: page.subsystems
                    Button {
                        objectName: "subsystemButton_" + modelData
                        Layout.preferredWidth: 100
                        readonly property bool valuesOk: page.rowsOf(modelData).every(function(row) { return row.ok })
                        text: modelData
                        palette.buttonText: valuesOk ? page.palette.buttonText : "red"
                        checkable: true
                        checked: index === page.selectedSubsystem
                        ButtonGroup.group: subsystemButtons
                        onClicked: page.selectedSubsystem = index
                    }
                }
            }
            PacketDetailsTable {
                objectName: "subsystemView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: page.rowsOf(page.subsystems[page.selectedSubsystem])
            }
        }
    }

    Image {
        objectName: "satelliteImage"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: mainWindow.margin
        width: 160
        height: 160
        fillMode: Image.PreserveAspectFit
        visible: source != ""
        source: page.images[page.satelliteId] || ""
    }
}
