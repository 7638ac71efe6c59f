import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// From the battery only the discharge (PWM) time counts; through the
// capacitors both times do and the battery time is 0, which tells the
// satellite which way to go.
ColumnLayout {
    readonly property bool withCapacitors: howCombo.currentIndex === 1

    // The boxes keep both times while the way changes; they start at the
    // default packet's times.
    Component.onCompleted: {
        chargeBox.value = commandDialog.packet.capacitorPwmChargeTime
        dischargeBox.value = withCapacitors ? commandDialog.packet.capacitorPwmDischargeTime
                                            : commandDialog.packet.batteryPwmTime
        ready = true
        apply()
    }
    property bool ready: false

    function apply() {
        if (!ready)
            return
        var edited = commandDialog.packet
        edited.batteryPwmTime = withCapacitors ? 0 : dischargeBox.value
        edited.capacitorPwmChargeTime = withCapacitors ? chargeBox.value : 0
        edited.capacitorPwmDischargeTime = withCapacitors ? dischargeBox.value : 0
        commandDialog.packet = edited
    }

    FieldRow {
        caption: "How?"
        ComboBox {
            id: howCombo
            objectName: "howCombo"
            Layout.preferredWidth: 200
            model: ["Battery", "Battery and capacitors"]
            currentIndex: commandDialog.packet.batteryPwmTime === 0 ? 1 : 0
            onCurrentIndexChanged: apply()
        }
    }
    FieldRow {
        caption: "Charge time [ms]"
        visible: withCapacitors
        NumberBox {
            id: chargeBox
            objectName: "chargeTime"
            from: 1000
            to: 3600000
            onValueChanged: apply()
        }
    }
    FieldRow {
        caption: "Discharge time [ms]"
        NumberBox {
            id: dischargeBox
            objectName: "dischargeTime"
            from: 1000
            to: 20000
            onValueChanged: apply()
        }
    }
}
