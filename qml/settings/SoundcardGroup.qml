import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

GroupBox {
    id: group
    title: "Soundcard"
    property alias running: demodulateSwitch.checked
    signal soundcardFailed()
    signal audioDeviceDisconnected()

    function store() {
        settingsHolder.sdn = deviceCombo.currentText
    }

    function switchOff() {
        demodulateSwitch.checked = false
    }

    Connections {
        target: settingsHandler
        function onLoadSoundcardSettings(deviceName) {
            var index = deviceCombo.find(deviceName)
            if (index >= 0)
                deviceCombo.currentIndex = index
        }
    }
    Connections {
        target: messageProxy
        function onAudioDeviceDisconnected() {
            logger.writeToLog("Audio error: The device has been disconnected during operation.")
            group.switchOff()
            group.audioDeviceDisconnected()
        }
        function onAudioDeviceFailed() {
            logger.writeToLog("Audio error: The device could not be started.")
            group.switchOff()
            group.soundcardFailed()
        }
    }

    ColumnLayout {
        width: parent.width
        GuardedSwitch {
            id: demodulateSwitch
            objectName: "soundcardSwitch"
            enabled: deviceDiscovery.audioDeviceCount > 0
            enabledText: "Demodulate soundcard"
            disabledText: "Demodulate soundcard is only allowed if an audio device is connected"
            onToggled: {
                if (!checked) {
                    audioSampler.stop()
                } else if (!audioSampler.start(deviceCombo.currentIndex)) {
                    checked = false
                    group.soundcardFailed()
                }
            }
        }
        RowLayout {
            Label { text: "Device" }
            ComboBox {
                id: deviceCombo
                objectName: "audioDeviceCombo"
                Layout.preferredWidth: 275
                model: deviceDiscovery.audioDevices
                textRole: "display"
            }
        }
    }
}
