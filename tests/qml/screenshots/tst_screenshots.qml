import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// Renders each page and the main dialogs to PNG files in screenshotFolder
// (`make screenshots`), so that what the operator sees can be looked at.
TestCase {
    name: "Screenshots"
    when: windowShown
    property var window: null

    function shoot(fileName) {
        wait(300)
        waitForRendering(window.contentItem)
        var image = grabImage(window.contentItem.parent)
        image.save(screenshotFolder + "/" + fileName)
    }

    function initTestCase() {
        var component = Qt.createComponent("qrc:/main.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null, { width: 1280, height: 900 })
        waitForRendering(window.contentItem)
    }

    function hexByte(value) {
        return (value < 16 ? "0" : "") + value.toString(16).toUpperCase()
    }

    // A 128-byte packet of the type whose clock restarted (time 0), with
    // varied contents; tag makes it unique.
    function packetHex(type, tag) {
        var hex = hexByte(type) + "00000000"
        for (var i = 5; i < 127; ++i)
            hex += hexByte((i * 37 + type * 11) % 97)
        return hex + hexByte(tag)
    }

    function test_pages() {
        findChild(window, "satelliteCombo").activated(0)
        for (var type = 1; type <= 4; ++type)
            packetDecoder.manualPacketInput("MANUAL", packetHex(type, type))
        tryVerify(function() { return packetTableModel.rowCount() === 4 }, 5000)
        var tabs = findChild(window, "tabBar")
        tabs.currentIndex = 0
        shoot("settings.png")
        tabs.currentIndex = 1
        shoot("packets.png")
        packetTableModel.selectedRow = 1
        shoot("packets-details.png")
        packetTableModel.selectedRow = -1
        tabs.currentIndex = 2
        var buttons = ["OBC", "COM", "PCU", "TID", "Solar"]
        for (var b = 0; b < buttons.length; ++b) {
            findChild(window, "statusLoader").item.selectedSubsystem = b
            shoot("status-" + buttons[b].toLowerCase() + ".png")
        }
        tabs.currentIndex = 0
    }

    function test_dialogs() {
        var dialog = findChild(window, "noSdrDeviceChosenDialog")
        dialog.open()
        shoot("dialog-sdr.png")
        dialog.close()
        dialog = findChild(window, "exitDialog")
        dialog.open()
        shoot("dialog-exit.png")
        dialog.close()
        dialog = findChild(window, "manualInputDialog")
        dialog.open()
        shoot("dialog-manual-input.png")
        dialog.close()
    }
}
