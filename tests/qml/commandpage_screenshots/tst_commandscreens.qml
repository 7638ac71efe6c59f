import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15

// Renders the command page and its dialogs to PNG files in screenshotFolder
// (`make screenshots`, with the uplink-enabled link).
TestCase {
    name: "CommandScreenshots"
    when: windowShown

    Window {
        id: host
        width: 1200
        height: 200
        visible: true
        color: "white"
        Loader {
            id: pageLoader
            anchors.fill: parent
            source: "qrc:/CommandPage.qml"
        }
    }

    function shoot(window, fileName) {
        wait(300)
        waitForRendering(window.contentItem, 1000)
        grabImage(window.contentItem).save(screenshotFolder + "/" + fileName)
    }

    function shootDialog(menuRow, fileName) {
        var dialog = pageLoader.item.openCommand(menuRow)
        tryVerify(function() { return dialog.visible && dialog.width > 100 }, 5000)
        shoot(dialog, fileName)
        return dialog
    }

    function test_commandPage() {
        gndConnection.queueUplink(3, 0, Packet.createUplink(1))
        gndConnection.queueUplink(1, Math.floor(Date.now() / 1000) + 3600, Packet.createUplink(4))
        shoot(host, "commands-page.png")
        gndConnection.clearCommandQueue()
    }

    function test_dialogs() {
        var names = ["ping", "toggle", "reset", "com-parameters", "spectrum-analyzer", "open-antenna",
            "antenna-success", "beacon", "file-download", "measurement", "file-delete", "morse", "silent-mode",
            "ham-repeater", "custom", "custom-hex"]
        for (var i = 0; i < names.length; ++i) {
            var dialog = shootDialog(i, "command-" + names[i] + ".png")
            if (names[i] === "file-download") {
                var row = findChild(dialog.contentItem, "downloadTimeRow")
                findChild(row, "rightNowSwitch").checked = false
                findChild(row, "changeTimeButton").clicked()
                var picker = findChild(row, "dateTimePickerWindow")
                tryVerify(function() { return picker.visible }, 5000)
                shoot(picker, "command-date-time-picker.png")
                picker.close()
            }
            if (names[i] === "custom-hex") {
                findChild(dialog.contentItem, "customHex").text = "0a1"
                findChild(dialog.contentItem, "okButton").clicked()
                tryVerify(function() { return dialog.view.invalidHexMessage.visible }, 5000)
                shoot(dialog, "command-custom-hex-invalid.png")
                dialog.view.invalidHexMessage.close()
            }
            findChild(dialog.contentItem, "cancelButton").clicked()
        }
    }
}
