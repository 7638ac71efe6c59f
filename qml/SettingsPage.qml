import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "settings"

// Every setting of the station and the switches that start its devices.
// The page stays loaded, so the logic behind its switches always runs.
ScrollView {
    id: page
    padding: 10
    clip: true
    contentWidth: availableWidth

    property var spectogram
    property var satellites: []
    readonly property alias saveSettingsOnExit: miscGroup.saveSettingsOnExit
    readonly property alias dialogs: dialogs
    signal satelliteChosen(int index)

    // Copies the controls into the settings values and writes them to the store.
    function saveSettings() {
        soundcardGroup.store()
        trackingGroup.store()
        sdrGroup.store()
        radioGroup.store()
        rotatorGroup.store()
        miscGroup.store()
        settingsHolder.msssdrs = spectogram.sensitivity
        uploadGroup.store()
        settingsHandler.saveSettings()
    }

    Connections {
        target: settingsHandler
        function onLoadMiscSettings(newPacketsAtEnd, saveSettingsOnExit, satelliteIndex, spectogramSDRSensitivity) {
            page.spectogram.sensitivity = spectogramSDRSensitivity
        }
    }

    // Two columns of group boxes on a wide window, one on a narrow one.
    GridLayout {
        id: columns
        width: page.availableWidth
        columns: page.availableWidth >= 1100 ? 2 : 1
        readonly property real columnWidth: (width - (columns - 1) * columnSpacing) / columns
        columnSpacing: 10
        rowSpacing: 10

        SpectogramGroup {
            Layout.fillWidth: true
            Layout.preferredWidth: columns.columnWidth
            Layout.fillHeight: true
            spectogram: page.spectogram
            soundcardRunning: soundcardGroup.running
            sdrRunning: sdrGroup.running
        }
        SoundcardGroup {
            id: soundcardGroup
            Layout.fillWidth: true
            Layout.preferredWidth: columns.columnWidth
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            onSoundcardFailed: dialogs.soundcardFailed.open()
            onAudioDeviceDisconnected: dialogs.audioDeviceDisconnected.open()
        }
        SdrGroup {
            id: sdrGroup
            Layout.fillWidth: true
            Layout.preferredWidth: columns.columnWidth
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            satelliteIndex: miscGroup.satelliteIndex
            onNoDeviceChosen: dialogs.noSdrDeviceChosen.open()
            onCannotConnect: dialogs.sdrNotStarted.open()
            onDisconnected: dialogs.sdrDisconnected.open()
            onInvalidDevice: dialogs.invalidSdrDevice.open()
        }
        TrackingGroup {
            id: trackingGroup
            Layout.fillWidth: true
            Layout.preferredWidth: columns.columnWidth
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            onInvalidLatitude: dialogs.invalidLatitude.open()
            onInvalidLongitude: dialogs.invalidLongitude.open()
            onNoTle: dialogs.noTle.open()
            onNeverVisible: dialogs.trackingNeverVisible.open()
            onDecayed: dialogs.trackingDecayed.open()
        }
        RadioGroup {
            id: radioGroup
            Layout.fillWidth: true
            Layout.preferredWidth: columns.columnWidth
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            satelliteIndex: miscGroup.satelliteIndex
            trackingRunning: trackingGroup.running
            onSerialPortError: dialogs.radioSerialError.open()
        }
        RotatorGroup {
            id: rotatorGroup
            Layout.fillWidth: true
            Layout.preferredWidth: columns.columnWidth
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            trackingRunning: trackingGroup.running
            onSerialPortError: dialogs.rotatorSerialError.open()
        }
        MiscGroup {
            id: miscGroup
            Layout.fillWidth: true
            Layout.preferredWidth: columns.columnWidth
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            satellites: page.satellites
            onSatelliteChosen: {
                if (catalogueNumber !== undefined)
                    trackingGroup.changeSatelliteId(catalogueNumber)
                page.satelliteChosen(index)
            }
        }
        UploadGroup {
            id: uploadGroup
            Layout.fillWidth: true
            Layout.preferredWidth: columns.columnWidth
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            onConfirmPasswordStorage: dialogs.passwordStorage.open()
            onInvalidCredentials: dialogs.invalidCredentials.open()
            onServerDown: dialogs.serverDown.open()
            onTimedOut: dialogs.uploadTimedOut.open()
        }
    }

    SettingsDialogs {
        id: dialogs
        onPasswordStorageAnswered: uploadGroup.setStorePassword(store)
    }

    Component.onCompleted: settingsHandler.loadSettings()
}
