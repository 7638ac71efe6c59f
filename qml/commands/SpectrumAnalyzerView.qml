import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

ColumnLayout {
    // Presets of the band, in menu order; "Custom" is any band the operator sets.
    readonly property var presets: [
        { name: "Custom", start: 460000000, stop: 880000000, rbw: 5 },
        { name: "DVB-T", start: 460000000, stop: 860000000, rbw: 8 },
        { name: "GSM-900", start: 824000000, stop: 960000000, rbw: 6 },
        { name: "ISM-100", start: 144000000, stop: 146000000, rbw: 2 },
        { name: "ISM-400", start: 432000000, stop: 438000000, rbw: 2 },
        { name: "Air", start: 119000000, stop: 137000000, rbw: 5 }
    ]
    // Every sweep has as many points as the default one (DVB-T, 400 MHz in
    // 9600 Hz steps), so the step grows with the span.
    readonly property int sweepPoints: 41667

    function presetIndexOf(packet) {
        for (var i = 1; i < presets.length; ++i)
            if (presets[i].start === packet.startFrequency && presets[i].stop === packet.stopFrequency
                    && presets[i].rbw === packet.rbw)
                return i
        return 0
    }

    function updateStepSize() {
        var step = Math.round((commandDialog.packet.stopFrequency - commandDialog.packet.startFrequency) / sweepPoints)
        if (commandDialog.packet.stepSize !== step)
            commandDialog.setField("stepSize", step)
    }

    Connections {
        target: commandDialog
        function onPacketChanged() { updateStepSize() }
    }
    Component.onCompleted: updateStepSize()

    PacketNumber { caption: "Meas. ID"; field: "measurementIdentifier"; from: 0; to: 65535 }
    StartTimeRow { objectName: "measTimeRow"; caption: "Meas. time"; nowText: "Send now" }
    FieldRow {
        caption: "Preset"
        ComboBox {
            id: presetCombo
            objectName: "presetCombo"
            Layout.preferredWidth: 200
            model: presets.map(function(preset) { return preset.name })
            currentIndex: presetIndexOf(commandDialog.packet)
            onActivated: {
                var preset = presets[index]
                var edited = commandDialog.packet
                edited.startFrequency = preset.start
                edited.stopFrequency = preset.stop
                edited.rbw = preset.rbw
                commandDialog.packet = edited
            }
        }
    }
    PacketNumber { caption: "Start freq. [Hz]"; field: "startFrequency"; from: 119000000; to: 959999999 }
    PacketNumber { caption: "Stop freq. [Hz]"; field: "stopFrequency"; from: commandDialog.packet.startFrequency; to: 960000000 }
    PacketNumber { caption: "RBW"; field: "rbw"; from: 0; to: 9 }
    PacketNumber { caption: "Step size"; field: "stepSize"; from: 0; to: 100000000; box.editable: false; box.enabled: false }
}
