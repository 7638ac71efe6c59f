import QtQuick 2.15
import QtQuick.Controls 2.15

// Rows of telemetry (TelemetryObject: group, description, content, ok) with a
// bold heading at the start of each group.
ScrollView {
    id: table
    property var packet
    property var model: []
    property int descriptionColumnWidth: 180
    property int contentColumnWidth: 220
    property int cellPadding: 2
    readonly property bool valuesOk: model.every(function(row) { return row.ok })
    clip: true

    readonly property var headings: ({
        "-": "Packet",
        "OBC": "OBC - On-board computer",
        "Beacon": "Beacon contents",
        "COM": "COM - Communication",
        "TID1": "TID1 - Total ionizing dose sensor #1",
        "TID2": "TID2 - Total ionizing dose sensor #2",
        "PCU1-D": "PCU1 deployment telemetry",
        "PCU2-D": "PCU2 deployment telemetry",
        "PCU1-SDC": "PCU1 SDC chain telemetry",
        "PCU2-SDC": "PCU2 SDC chain telemetry",
        "PCU1-B": "PCU1 battery telemetry",
        "PCU2-B": "PCU2 battery telemetry",
        "PCU1-Bus": "PCU1 bus telemetry",
        "PCU2-Bus": "PCU2 bus telemetry",
        "PCU-V": "PCU voltage",
        "Diag": "Diagnostic info",
        "BATT": "BATT - Battery panel",
        "P1": "Panel 1 (A2)",
        "P2": "Panel 2 (Kapton)",
        "P3": "Panel 3 (SZ2)",
        "P4": "Panel 4 (K2)"
    })

    function heading(group) {
        return headings[group] !== undefined ? headings[group] : group
    }

    ListView {
        id: rows
        objectName: "telemetryRows"
        model: table.model
        delegate: Column {
            width: rows.width
            readonly property bool startsGroup: index === 0 || table.model[index - 1].group !== modelData.group
            Label {
                visible: startsGroup
                topPadding: index === 0 ? 0 : 8
                bottomPadding: 2
                font.bold: true
                text: table.heading(modelData.group)
            }
            Row {
                objectName: "telemetryRow_" + modelData.description
                property bool ok: modelData.ok
                property string content: modelData.content
                TelemetryText {
                    width: table.descriptionColumnWidth
                    padding: table.cellPadding
                    ok: modelData.ok
                    text: modelData.description
                }
                TelemetryText {
                    width: table.contentColumnWidth
                    padding: table.cellPadding
                    ok: modelData.ok
                    text: modelData.content
                }
            }
            Rectangle {
                width: table.descriptionColumnWidth + table.contentColumnWidth
                height: 1
                color: "#44cccccc"
            }
        }
    }
}
