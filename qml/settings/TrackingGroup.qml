import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PerSatelliteValues.js" as PerSatellite

GroupBox {
    id: group
    title: "Tracking"
    property alias running: trackSwitch.checked
    property alias satelliteId: satelliteIdField.text
    signal invalidLatitude()
    signal invalidLongitude()
    signal noTle()
    signal neverVisible()
    signal decayed()

    readonly property string coordinateTip: "Your latitude or longitude is never sent to our server through this application!"

    // Latitude north positive; longitude west positive, as the tracker takes them.
    function signedLatitude() {
        var value = PerSatellite.parseDecimal(latitudeField.text)
        return northSouthCombo.currentIndex === 1 ? -value : value
    }
    function signedLongitude() {
        var value = PerSatellite.parseDecimal(longitudeField.text)
        return westEastCombo.currentIndex === 1 ? -value : value
    }

    function store() {
        settingsHolder.tsi = parseInt(satelliteIdField.text, 10) || 0
        settingsHolder.tsla = signedLatitude().toLocaleString(Qt.locale(), 'f', 5)
        settingsHolder.tslo = signedLongitude().toLocaleString(Qt.locale(), 'f', 5)
        settingsHolder.tse = parseInt(altitudeField.text, 10) || 0
    }

    function changeSatelliteId(id) {
        satelliteIdField.text = id
        predicterController.changeSatID(id)
    }

    function fail(logLine, dialogSignal) {
        trackSwitch.checked = false
        predicterController.stopTracking()
        logger.writeToLog(logLine)
        dialogSignal()
    }

    function startTracking() {
        var latitude = PerSatellite.parseDecimal(latitudeField.text)
        var longitude = PerSatellite.parseDecimal(longitudeField.text)
        if (isNaN(latitude) || latitude < 0 || latitude > 90) {
            trackSwitch.checked = false
            invalidLatitude()
            return
        }
        if (isNaN(longitude) || longitude < 0 || longitude > 180) {
            trackSwitch.checked = false
            invalidLongitude()
            return
        }
        predicterController.changeStation(signedLatitude(), signedLongitude(), parseInt(altitudeField.text, 10) || 0)
        predicterController.updateTLE()
    }

    Connections {
        target: settingsHandler
        function onLoadTrackingSettings(satelliteId, stationLat, stationLong, stationElev) {
            satelliteIdField.text = satelliteId
            var latitude = PerSatellite.parseDecimal(stationLat)
            var longitude = PerSatellite.parseDecimal(stationLong)
            latitudeField.text = isNaN(latitude) ? "" : Math.abs(latitude).toFixed(5)
            northSouthCombo.currentIndex = latitude < 0 ? 1 : 0
            longitudeField.text = isNaN(longitude) ? "" : Math.abs(longitude).toFixed(5)
            westEastCombo.currentIndex = longitude > 0 ? 0 : 1
            altitudeField.text = stationElev
        }
    }
    Connections {
        target: predicterController
        function onTrackingDataSignal(azimuth, elevation, downlink_freq, uplink_freq, doppler100, nextAOSQS, nextLOSQS) {
            azimuthValue.text = azimuth.toFixed(2)
            elevationValue.text = elevation.toFixed(2)
            frequencyValue.text = Math.round(downlink_freq)
            dopplerLabel.text = "Doppler@" + (downlink_freq / 1e6).toFixed(3) + " Mhz [Hz]:"
            dopplerValue.text = Math.round(doppler100 * downlink_freq / 100e6)
            aosValue.text = nextAOSQS
            losValue.text = nextLOSQS
        }
        function onTleErrorSignal() {
            group.fail("Tracking error: Tracking could not be started without TLE data.", group.noTle)
        }
        function onNeverVisibleSignal() {
            group.fail("Tracking error: The satellite is never visible from the location specified.", group.neverVisible)
        }
        function onDecayedSignal() {
            group.fail("Tracking error: The satellite appears to have decayed.", group.decayed)
        }
    }

    GridLayout {
        width: parent.width
        columns: 3
        RowLayout {
            Layout.columnSpan: 3
            Switch {
                id: trackSwitch
                objectName: "trackingSwitch"
                text: "Track the satellite"
                onToggled: checked ? group.startTracking() : predicterController.stopTracking()
            }
            BusyIndicator {
                Layout.preferredHeight: trackSwitch.height
                Layout.preferredWidth: trackSwitch.height
                running: predicterController.loading
                visible: running
            }
        }
        Label { text: "Latitude [°]" }
        TextField {
            id: latitudeField
            objectName: "latitudeField"
            maximumLength: 8
            selectByMouse: true
            ToolTip.visible: hovered
            ToolTip.text: group.coordinateTip
        }
        ComboBox {
            id: northSouthCombo
            objectName: "northSouthCombo"
            model: ["North", "South"]
        }
        Label { text: "Longitude [°]" }
        TextField {
            id: longitudeField
            objectName: "longitudeField"
            maximumLength: 9
            selectByMouse: true
            ToolTip.visible: hovered
            ToolTip.text: group.coordinateTip
        }
        ComboBox {
            id: westEastCombo
            objectName: "westEastCombo"
            model: ["West", "East"]
            currentIndex: 1
        }
        Label { text: "Altitude [m]" }
        TextField {
            id: altitudeField
            objectName: "altitudeField"
            Layout.columnSpan: 2
            selectByMouse: true
            validator: IntValidator { bottom: -10000; top: 10000 }
        }
        Label { text: "Satellite ID" }
        TextField {
            id: satelliteIdField
            objectName: "satelliteIdField"
            Layout.columnSpan: 2
            maximumLength: 6
            selectByMouse: true
            validator: IntValidator { bottom: 0; top: 999999 }
            onEditingFinished: predicterController.changeSatID(parseInt(text, 10) || 0)
        }
        Label { text: "Azimuth [°]:" }
        Label { id: azimuthValue; objectName: "azimuthValue"; Layout.columnSpan: 2; text: "N/A" }
        Label { text: "Elevation [°]:" }
        Label { id: elevationValue; objectName: "elevationValue"; Layout.columnSpan: 2; text: "N/A" }
        Label { text: "Frequency [Hz]:" }
        Label { id: frequencyValue; Layout.columnSpan: 2; text: "N/A" }
        Label { id: dopplerLabel; text: "Doppler@" + (baseFrequency / 1e6).toFixed(3) + " Mhz [Hz]:" }
        Label { id: dopplerValue; Layout.columnSpan: 2; text: "N/A" }
        Label { text: "AOS:" }
        Label { id: aosValue; Layout.columnSpan: 2; text: "N/A" }
        Label { text: "LOS:" }
        Label { id: losValue; Layout.columnSpan: 2; text: "N/A" }
    }
}
