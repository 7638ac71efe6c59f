import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// One group of a measurement request: whether it is collected, how often,
// and which quantities. A group that is not collected has interval 0 and
// selects nothing; its check boxes keep their marks for when it is again.
ColumnLayout {
    // { selection, intervalField, enableText, intervalCaption, step, divisor, from, to,
    //   extras: [{ text, flag }], flags: [{ text, flag }] }, see MeasurementRequestView.
    property var group
    readonly property bool collected: enableSwitch.checked

    function flagsOf(list, checks) {
        var result = {}
        for (var i = 0; i < list.length; ++i)
            result[list[i].flag] = enableSwitch.checked && checks.itemAt(i) !== null && checks.itemAt(i).checked ? 1 : 0
        return result
    }

    function apply() {
        if (!group)
            return
        var edited = commandDialog.packet
        var selection = edited[group.selection]
        var flags = Object.assign(flagsOf(group.flags, flagChecks), flagsOf(group.extras, extraChecks))
        for (var flag in flags)
            selection[flag] = flags[flag]
        edited[group.selection] = selection
        edited[group.intervalField] = enableSwitch.checked ? intervalBox.value / group.divisor : 0
        commandDialog.packet = edited
    }

    RowLayout {
        Switch { id: enableSwitch; objectName: group.selection + "Collect"; text: group.enableText; onCheckedChanged: apply() }
        Repeater {
            id: extraChecks
            model: group.extras
            CheckBox {
                objectName: modelData.flag
                text: modelData.text
                enabled: collected
                onCheckedChanged: apply()
            }
        }
    }
    FieldRow {
        caption: group.intervalCaption
        NumberBox {
            id: intervalBox
            enabled: collected
            objectName: group.intervalField
            from: group.from
            to: group.to
            stepSize: group.step
            onValueChanged: apply()
        }
    }
    GridLayout {
        columns: 3
        Repeater {
            id: flagChecks
            model: group.flags
            CheckBox {
                objectName: modelData.flag
                text: modelData.text
                enabled: collected
                onCheckedChanged: apply()
            }
        }
    }
}
