import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import "qrc:/commands" as Commands

// The command page against the uplink-enabled ground-station link: every
// dialog queues the command its fields describe, and the queue goes out to
// a ground-station server on loopback.
TestCase {
    id: testCase
    name: "CommandPage"
    when: windowShown

    Window {
        id: host
        width: 1200
        height: 220
        visible: true
        Loader {
            id: pageLoader
            anchors.fill: parent
            source: "qrc:/CommandPage.qml"
        }
    }

    readonly property var page: pageLoader.item
    // Menu rows of the command table.
    readonly property var row: ({ ping: 0, toggle: 1, reset: 2, comParams: 3, spectrum: 4, antenna: 5,
        antennaSuccess: 6, beacon: 7, download: 8, measurement: 9, fileDelete: 10, morse: 11, silent: 12,
        hamRepeater: 13, custom: 14, customHex: 15 })

    function init() {
        gndConnection.clearCommandQueue()
    }

    function cleanup() {
        if (gndConnection.isConnected) {
            gndConnection.disconnectFromServer()
            tryVerify(function() { return !gndConnection.isConnected }, 5000)
        }
    }

    function field(dialog, name) {
        var item = findChild(dialog.contentItem, name)
        verify(item !== null, "no field " + name)
        return item
    }

    function choose(dialog, name, index) {
        var combo = field(dialog, name)
        combo.currentIndex = index
        combo.activated(index)
    }

    function openDialog(menuRow) {
        var dialog = page.openCommand(menuRow)
        verify(dialog !== null)
        tryVerify(function() { return dialog.visible }, 5000)
        return dialog
    }

    function pressOk(dialog) {
        field(dialog, "okButton").clicked()
    }

    function localIso(seconds) {
        return Qt.formatDateTime(new Date(seconds * 1000), "yyyy-MM-ddThh:mm:ss")
    }

    function nowSeconds() { return Math.floor(Date.now() / 1000) }

    // Every dialog, its fields filled, queues the command its line describes.
    function test_dialogQueuesDescribedCommand_data() {
        return [
            { tag: "ping", menu: row.ping, fill: function(d) {}, line: "Ping" },
            { tag: "toggle", menu: row.toggle, fill: function(d) { choose(d, "toggleType", 1) }, line: "Toggle SDC" },
            { tag: "reset", menu: row.reset, fill: function(d) { choose(d, "resetType", 6) },
              line: "Reset Exit silent mode" },
            { tag: "com parameters", menu: row.comParams,
              fill: function(d) { choose(d, "txDataRate", 1); choose(d, "txPowerLevel", 15) },
              line: "COM set params - TXDR: 1250 bps TXPL:100 mW (0x0F)" },
            { tag: "spectrum GSM-900 at a picked time", menu: row.spectrum, fill: function(d) {
                  field(d, "measurementIdentifier").value = 7
                  choose(d, "presetCombo", 2)
                  compare(field(d, "startFrequency").value, 824000000)
                  compare(field(d, "stopFrequency").value, 960000000)
                  compare(field(d, "rbw").value, 6)
                  var row = field(d, "measTimeRow")
                  findChild(row, "rightNowSwitch").checked = false
                  row.pickedTime = 1700000000
              },
              // 136 MHz in the default sweep's 41667 points
              line: "SPA: GSM-900, step: 3264, TS: 1700000000, ID: 7" },
            { tag: "spectrum custom band", menu: row.spectrum, fill: function(d) {
                  choose(d, "presetCombo", 0)
                  field(d, "rbw").value = 3
                  var row = field(d, "measTimeRow")
                  findChild(row, "rightNowSwitch").checked = false
                  row.pickedTime = 1700000000
              },
              line: "SPA: 460000000 - 880000000, RBW: 3, step: 10080, TS: 1700000000, ID: 1" },
            { tag: "antenna from battery", menu: row.antenna, fill: function(d) {
                  choose(d, "howCombo", 0)
                  field(d, "dischargeTime").value = 7000
              },
              line: "Open antenna from battery - PWM duration: 7000 ms" },
            { tag: "antenna through capacitors", menu: row.antenna, fill: function(d) {
                  field(d, "chargeTime").value = 2000
                  field(d, "dischargeTime").value = 3000
              },
              line: "Open antenna from battery and capacitor - Charge: 2000 ms, discharge: 3000 ms" },
            { tag: "antenna success", menu: row.antennaSuccess, fill: function(d) {}, line: "Antenna success" },
            { tag: "beacon fragment", menu: row.beacon, fill: function(d) {
                  field(d, "beaconFragment").text = "CQ KELP"
                  field(d, "startIndex").value = 20
              },
              line: "Set beacon - Starting at: 20 , message: \"CQ KELP\"" },
            { tag: "beacon clear", menu: row.beacon, fill: function(d) { field(d, "clearBeacon").checked = true },
              line: "Set beacon - Clear" },
            { tag: "download by name", menu: row.download, fill: function(d) {}, line: "File download: TXDR: 5000 bps, name: \"spa_1\"" },
            { tag: "download by ID, part, deleted", menu: row.download, fill: function(d) {
                  field(d, "useFileId").checked = true
                  field(d, "fileId").value = 12
                  field(d, "offsetSwitch").checked = false
                  field(d, "offset").value = 434
                  field(d, "lengthSwitch").checked = false
                  field(d, "length").value = 2048
                  choose(d, "txDataRate", 4)
                  field(d, "shouldDelete").checked = true
              },
              line: "File download: TXDR: 12500 bps, ID: 12, offset: 434, length: 2048, delete!" },
            { tag: "measurement", menu: row.measurement, fill: function(d) {}, line: "Measurement request" },
            { tag: "file delete filter", menu: row.fileDelete, fill: function(d) {
                  field(d, "fileName").text = "log*"
                  field(d, "fileNameIsFilter").checked = true
              },
              line: "File delete: log* (filter)" },
            { tag: "morse", menu: row.morse, fill: function(d) { field(d, "morseMessage").text = "CQ CQ" },
              line: "Morse request: CQ CQ" },
            { tag: "silent mode", menu: row.silent, fill: function(d) { field(d, "silentDuration").value = 600 },
              line: "Silent mode: 600" },
            { tag: "HAM repeater", menu: row.hamRepeater, fill: function(d) {
                  field(d, "aesKey").text = "0123456789abcdef"
                  field(d, "enable").checked = true
              },
              line: "Set HAM repeater, en=1" },
            { tag: "custom text", menu: row.custom, fill: function(d) { field(d, "customText").text = "hello" },
              line: "Custom" },
            { tag: "custom HEX", menu: row.customHex, fill: function(d) {
                  field(d, "customHex").text = "0a1b"
                  compare(field(d, "customHex").text, "0A1B")
              },
              line: "Custom HEX" }
        ]
    }

    function test_dialogQueuesDescribedCommand(data) {
        var dialog = openDialog(data.menu)
        compare(field(dialog, "commandTitle").text, Commands.CommandTable.entries[data.menu].title)
        data.fill(dialog)
        pressOk(dialog)
        compare(gndConnection.commands, ["1. " + data.line + " (x1) @ASAP"])
    }

    // A send time ahead shows in the line, in the station's local time.
    function test_futureSendTimeShowsInLine() {
        var dialog = openDialog(row.ping)
        var when = nowSeconds() + 86400
        findChild(field(dialog, "sendTimeRow"), "rightNowSwitch").checked = false
        field(dialog, "sendTimeRow").pickedTime = when
        field(dialog, "repeatCount").value = 2
        pressOk(dialog)
        compare(gndConnection.commands, ["1. Ping (x2) @" + localIso(when)])
    }

    // A download time ahead becomes the delay, in seconds from queueing.
    function test_downloadTimeBecomesDelay() {
        var dialog = openDialog(row.download)
        var timeRow = field(dialog, "downloadTimeRow")
        findChild(timeRow, "rightNowSwitch").checked = false
        timeRow.pickedTime = nowSeconds() + 3600
        pressOk(dialog)
        var line = gndConnection.commands[0]
        verify(/^1\. File download: TXDR: 5000 bps, name: "spa_1", delay: (3599|3600) \(x1\) @ASAP$/.test(line), line)
    }

    // The time picked in the calendar window is the UTC time queued.
    function test_pickedTimeIsSentAsUtc() {
        var dialog = openDialog(row.ping)
        var timeRow = field(dialog, "sendTimeRow")
        findChild(timeRow, "rightNowSwitch").checked = false
        findChild(timeRow, "changeTimeButton").clicked()
        var picker = findChild(timeRow, "dateTimePicker")
        var when = Date.UTC(2031, 4, 6, 7, 8, 9) / 1000
        picker.setTime(when)
        compare(picker.time(), when)
        compare(findChild(picker, "hourBox").value, 7)
        findChild(timeRow, "pickerOkButton").clicked()
        compare(findChild(timeRow, "pickedTimeLabel").text, "2031-05-06 07:08:09 UTC")
        pressOk(dialog)
        compare(gndConnection.commands, ["1. Ping (x1) @" + localIso(when)])
    }

    function test_datePickerRefusesNonNumericLimit() {
        var dialog = openDialog(row.ping)
        var picker = findChild(field(dialog, "sendTimeRow"), "dateTimePicker")
        picker.setMaxDateDiffDays(3)
        // Logs "Invalid days parameter in maximumDateDiffDays: soon" and keeps the limit.
        picker.setMaxDateDiffDays("soon")
        var calendar = findChild(picker, "calendar")
        compare(Math.floor((calendar.maximumDate - calendar.minimumDate) / 86400000), 3)
        field(dialog, "cancelButton").clicked()
    }

    function test_repeatCountStaysWithinOneToTen() {
        var dialog = openDialog(row.ping)
        var repeat = field(dialog, "repeatCount")
        repeat.value = 0
        compare(repeat.value, 1)
        repeat.value = 11
        compare(repeat.value, 10)
        field(dialog, "cancelButton").clicked()
        compare(gndConnection.commands, [])
    }

    function test_badHexQueuesNothing_data() {
        return [ { tag: "odd digits", hex: "0A1" }, { tag: "not hex", hex: "ZZ" }, { tag: "empty", hex: "" } ]
    }

    function test_badHexQueuesNothing(data) {
        var dialog = openDialog(row.customHex)
        field(dialog, "customHex").text = data.hex
        pressOk(dialog)
        var message = dialog.view.invalidHexMessage
        tryVerify(function() { return message.visible }, 5000)
        compare(gndConnection.commands, [])
        verify(dialog.visible)
        message.close()
        field(dialog, "cancelButton").clicked()
    }

    // The measurement groups write their selections and intervals in their units.
    function test_measurementGroupsFillPacket() {
        var dialog = openDialog(row.measurement)
        field(dialog, "pcuCollect").checked = true
        field(dialog, "usePcu2").checked = true
        field(dialog, "selectBatteryDischargeEnabled").checked = true
        field(dialog, "intervalPcuSec").value = 20
        field(dialog, "mpuCollect").checked = true
        field(dialog, "intervalMpuDecisec").value = 1500
        field(dialog, "tidCollect").checked = true
        field(dialog, "intervalTid5min").value = 60
        field(dialog, "durationMinutes").value = 90
        var packet = dialog.packet
        compare(packet.pcu.usePcu2, 1)
        compare(packet.pcu.selectBatteryDischargeEnabled, 1)
        compare(packet.pcu.selectObc1Current, 0)
        compare(packet.intervalPcuSec, 20)
        compare(packet.intervalMpuDecisec, 15)
        compare(packet.intervalTid5min, 12)
        compare(packet.intervalSolarSec, 0)
        compare(packet.durationMinutes, 90)
        field(dialog, "pcuCollect").checked = false
        compare(dialog.packet.pcu.usePcu2, 0)
        compare(dialog.packet.intervalPcuSec, 0)
        verify(!field(dialog, "selectBatteryDischargeEnabled").enabled)
        field(dialog, "cancelButton").clicked()
    }

    // The menu opens the chosen command's dialog.
    function test_menuOpensDialog() {
        findChild(page, "createCommandButton").clicked()
        tryVerify(function() { return page.commandMenu.opened }, 5000)
        var item = page.commandMenu.itemAt(3)
        verify(item !== null)
        compare(item.text, "Set communication parameters")
        item.triggered()
        var dialog = findChild(host, "commandDialog")
        verify(dialog !== null)
        compare(field(dialog, "commandTitle").text, "Set communication parameters command")
        field(dialog, "cancelButton").clicked()
    }

    // Queued frames go out to the ground-station server once sending starts.
    function test_queueGoesOutToServer() {
        compare(findChild(page, "connectionStatus").text, "Disconnected")
        verify(!findChild(page, "sendQueueButton").enabled)
        findChild(page, "connectButton").clicked()
        tryVerify(function() { return gndConnection.isConnected }, 5000)
        compare(findChild(page, "connectionStatus").text, "Connected to 127.0.0.1:" + gndPort)
        testServer.clearReceived()

        pressOk(openDialog(row.ping))
        var dialog = openDialog(row.customHex)
        field(dialog, "customHex").text = "0a1b"
        pressOk(dialog)
        compare(gndConnection.commands.length, 2)
        verify(testServer.received.indexOf("u01") < 0)

        findChild(page, "sendQueueButton").clicked()
        var ping = "u01" + "00".repeat(21)
        var customHex = "u0A1B" + "00".repeat(62)
        tryVerify(function() { return testServer.received.indexOf(customHex) >= 0 }, 10000)
        verify(testServer.received.indexOf(ping + " 1\n") >= 0, testServer.received)
        verify(testServer.received.indexOf(customHex + " 2\n") >= 0, testServer.received)
        tryCompare(gndConnection, "commands", [])
    }
}
