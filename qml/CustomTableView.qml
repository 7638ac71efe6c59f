import QtQuick 2.15
import QtQuick.Controls 2.15

// A table with a header whose column widths can be dragged (at least 50 px).
// columns: [{ title, role, width }]
Item {
    id: table
    property var model
    property var columns: []
    property var columnWidths: columns.map(function(column) { return column.width })
    property int selectedRow: -1
    readonly property int minimumColumnWidth: 50
    signal rowClicked(int row)

    SystemPalette { id: palette }

    function columnWidth(column) { return columnWidths[column] }

    Row {
        id: header
        z: 2
        Repeater {
            model: table.columns.length
            Rectangle {
                width: table.columnWidth(index)
                height: 28
                color: palette.button
                border.color: palette.mid
                Label {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.bold: true
                    text: table.columns[index].title
                }
                MouseArea {
                    width: 6
                    height: parent.height
                    anchors.right: parent.right
                    cursorShape: Qt.SplitHCursor
                    property real pressX: 0
                    onPressed: pressX = mouse.x
                    onPositionChanged: {
                        var widths = table.columnWidths.slice()
                        widths[index] = Math.max(table.minimumColumnWidth, widths[index] + mouse.x - pressX)
                        table.columnWidths = widths
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "packetList"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: table.model
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: rowItem
            readonly property var rowData: model
            width: list.width
            height: 24
            color: index === table.selectedRow ? palette.highlight
                                               : (index % 2 ? palette.alternateBase : "transparent")
            Row {
                anchors.fill: parent
                Repeater {
                    model: table.columns.length
                    Label {
                        width: table.columnWidth(index)
                        height: rowItem.height
                        leftPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        color: rowItem.color === palette.highlight ? palette.highlightedText : palette.text
                        text: rowItem.rowData[table.columns[index].role]
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    table.selectedRow = index
                    table.rowClicked(index)
                }
            }
        }
    }
}
