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

    function test_pages() {
        var tabs = findChild(window, "tabBar")
        tabs.currentIndex = 0
        shoot("settings.png")
        tabs.currentIndex = 1
        shoot("packets.png")
        tabs.currentIndex = 2
        shoot("status.png")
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
