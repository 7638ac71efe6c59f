import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// The window as the operator uses it, against the station's real objects.
TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown

    property var window: null

    function findNamed(objectName) {
        var found = findChild(window, objectName)
        verify(found !== null, "no item named " + objectName)
        return found
    }

    // Scrolls the Settings page so that the operator can see and click item.
    function scrollTo(item) {
        var flickable = findNamed("settingsPage").contentItem
        flickable.contentY = Math.max(0, item.mapToItem(flickable.contentItem, 0, 0).y - 20)
        waitForRendering(window.contentItem)
    }

    function closeDialog(dialog) {
        dialog.close()
        tryCompare(dialog, "visible", false)
    }

    // A 128-byte telemetry packet of the given type whose clock restarted
    // (time 0 is always plausible); tag makes its signature unique.
    function telemetryHex(type, tag) {
        var hex = (type < 16 ? "0" : "") + type.toString(16).toUpperCase()
        for (var i = 1; i < 127; ++i)
            hex += "00"
        return hex + (tag < 16 ? "0" : "") + tag.toString(16).toUpperCase()
    }

    function initTestCase() {
        var component = Qt.createComponent("qrc:/main.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        waitForRendering(window.contentItem)
    }

    function cleanupTestCase() {
        findNamed("saveOnExitCombo").currentIndex = 1 // Never: close without asking
        window.close()
    }

    function test_noCommandActionsWithoutUplink() {
        var menu = findNamed("optionsMenu")
        for (var i = 0; i < menu.count; ++i) {
            var text = menu.itemAt(i).text
            verify(text.indexOf("Show commands") < 0 && text.indexOf("Open command tracker") < 0, text)
        }
        compare(menu.count, 4)
        compare(menu.itemAt(0).text, "Save settings (Ctrl+S)")
        compare(menu.itemAt(3).text, "About ...")
    }

    function test_soundcardSwitchFollowsAudioDevices() {
        var soundcard = findNamed("soundcardSwitch")
        compare(soundcard.enabled, deviceDiscovery.audioDeviceCount > 0)
        if (deviceDiscovery.audioDeviceCount === 0)
            verify(soundcard.text.indexOf("<font color=\"red\">Demodulate soundcard is only allowed") === 0)
    }

    SignalSpy { id: sdrStartSpy; target: sdrThread; signalName: "startSignal" }

    function test_sdrWithoutChosenDevice() {
        testSupport.setSdrDevices(["Test dongle"])
        var combo = findNamed("sdrDeviceCombo")
        combo.currentIndex = -1
        var sdrSwitch = findNamed("sdrSwitch")
        verify(sdrSwitch.enabled)
        scrollTo(sdrSwitch)
        mouseClick(sdrSwitch)
        var dialog = findNamed("noSdrDeviceChosenDialog")
        tryCompare(dialog, "visible", true)
        compare(dialog.title, "Error with SDR - No device chosen")
        compare(sdrSwitch.checked, false)
        compare(sdrStartSpy.count, 0)
        closeDialog(dialog)
        testSupport.setSdrDevices([])
    }

    function test_sdrFailureSwitchesOff() {
        var sdrSwitch = findNamed("sdrSwitch")
        sdrSwitch.checked = true
        sdrThread.cannotConnectToSDRSignal()
        var dialog = findNamed("sdrNotStartedDialog")
        tryCompare(dialog, "visible", true)
        compare(dialog.title, "Error with SDR - Couldn't start SDR")
        compare(sdrSwitch.checked, false)
        verify(testSupport.logText().indexOf("SDR error: No valid device was found. Make sure it is connected and "
                                             + "the necessary drivers are installed!") >= 0)
        closeDialog(dialog)
    }

    function test_latitudeOutOfRange() {
        findNamed("latitudeField").text = "91"
        findNamed("longitudeField").text = "19.04804"
        var trackingSwitch = findNamed("trackingSwitch")
        scrollTo(trackingSwitch)
        mouseClick(trackingSwitch)
        var dialog = findNamed("invalidLatitudeDialog")
        tryCompare(dialog, "visible", true)
        compare(dialog.title, "Invalid latitude")
        compare(dialog.text, "Only a value between 0 and 90 can be set for latitude.")
        compare(trackingSwitch.checked, false)
        compare(predicterController.tracking, false)
        closeDialog(dialog)
    }

    // Choosing VEX-1 reaches the window, the logger, the tracker's catalogue
    // number, the SDR's tuning and the decoder, which then takes VEX-1's own
    // battery packets (type 131).
    function test_satelliteChoiceReachesEveryObject() {
        var combo = findNamed("satelliteCombo")
        combo.currentIndex = 2
        combo.activated(2)
        compare(window.title, "VEX-1 GND Client Software")
        compare(satelliteChanger.satelliteName, "VEX-1")
        logger.writeToLog("satellite chosen")
        verify(testSupport.logFileName().indexOf("vex1_") === 0, testSupport.logFileName())
        compare(findNamed("satelliteIdField").text, "80002")
        tryVerify(function() { return Number(sdrThread.currentFrequency) === 437175000 })
        packetAddedSpy.clear()
        packetDecoder.manualPacketInput("MANUAL", telemetryHex(131, 7))
        tryCompare(packetAddedSpy, "count", 1, 10000)
        compare(packetTableModel.getSatelliteName(0), "VEX-1")
        combo.currentIndex = 0
        combo.activated(0)
        compare(window.title, "KELP-1 GND Client Software")
    }

    SignalSpy { id: packetAddedSpy; target: packetTableModel; signalName: "packetAdded" }

    function test_pastedPacketsDecodedOneByOne() {
        findNamed("satelliteCombo").activated(0)
        packetAddedSpy.clear()
        var rowsBefore = packetTableModel.rowCount()
        var dialog = findNamed("manualInputDialog")
        dialog.open()
        tryCompare(dialog, "opened", true)
        findNamed("manualPacketText").text = telemetryHex(1, 1) + "\n\n" + telemetryHex(2, 2) + "\n   \n"
                                             + telemetryHex(3, 3) + "\n"
        dialog.accept()
        tryCompare(packetAddedSpy, "count", 3, 10000)
        compare(packetTableModel.rowCount(), rowsBefore + 3)
        for (var row = 0; row < 3; ++row)
            compare(packetTableModel.detailedInformation(row)[1], "MANUAL")
        compare(findNamed("manualPacketText").text, "")
        // The uploader queues them, and the details panel shows the chosen one's fields.
        tryVerify(function() { return uploader.remaining >= 3 }, 10000)
        findNamed("tabBar").currentIndex = 1
        tryVerify(function() { return findChild(window, "packetTable") !== null })
        packetTableModel.selectedRow = 0
        var details = findNamed("structuredView")
        tryCompare(details, "visible", true)
        compare(details.model[1].description, "Signature")
        findNamed("tabBar").currentIndex = 0
        packetTableModel.selectedRow = -1
    }

    function test_closeAskCancelKeepsRunning() {
        findNamed("saveOnExitCombo").currentIndex = 2 // Ask
        window.close()
        var dialog = findNamed("exitDialog")
        tryCompare(dialog, "visible", true)
        compare(dialog.title, "Save changes")
        compare(dialog.text, "Do you want to save your settings?")
        tryCompare(dialog, "opened", true)
        mouseClick(dialog.standardButton(Dialog.Cancel))
        tryCompare(dialog, "visible", false)
        verify(window.visible)
    }
}
