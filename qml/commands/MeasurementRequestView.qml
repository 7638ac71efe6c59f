import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The groups' intervals are single bytes on board, each in its group's own
// unit: the box's value divided by divisor.
ColumnLayout {
    readonly property var groups: [
        { tab: "Solar", selection: "solar", intervalField: "intervalSolarSec", enableText: "Collect Solar data",
          intervalCaption: "Interval in seconds", step: 5, divisor: 1, from: 5, to: 255, extras: [],
          flags: [{ text: "Temperature", flag: "selectTemperature" }, { text: "Light sensor", flag: "selectLightSensor" },
                  { text: "Input current", flag: "selectInputCurrent" }, { text: "Input voltage", flag: "selectInputVoltage" },
                  { text: "Output current", flag: "selectOutputCurrent" }, { text: "Output voltage", flag: "selectOutputVoltage" },
                  { text: "Timestamp", flag: "selectTimestamp" }] },
        { tab: "PCU", selection: "pcu", intervalField: "intervalPcuSec", enableText: "Collect PCU data",
          intervalCaption: "Interval in seconds", step: 5, divisor: 1, from: 5, to: 255,
          extras: [{ text: "Use PCU2", flag: "usePcu2" }],
          flags: [{ text: "SDC1 input current", flag: "selectSdc1InputCurrent" },
                  { text: "SDC1 output current", flag: "selectSdc1OutputCurrent" },
                  { text: "SDC1 output voltage", flag: "selectSdc1OutputVoltage" },
                  { text: "SDC2 input current", flag: "selectSdc2InputCurrent" },
                  { text: "SDC2 output current", flag: "selectSdc2OutputCurrent" },
                  { text: "SDC2 output voltage", flag: "selectSdc2OutputVoltage" },
                  { text: "Regulated bus voltage", flag: "selectRegulatedBusVoltage" },
                  { text: "Unregulated bus voltage", flag: "selectUnregulatedBusVoltage" },
                  { text: "OBC1 current", flag: "selectObc1Current" }, { text: "OBC2 current", flag: "selectObc2Current" },
                  { text: "Battery voltage", flag: "selectBatteryVoltage" },
                  { text: "Battery charge current", flag: "selectBatteryChargeCurrent" },
                  { text: "Battery discharge current", flag: "selectBatteryDischargeCurrent" },
                  { text: "Battery charge enabled", flag: "selectBatteryChargeEnabled" },
                  { text: "Battery discharge enabled", flag: "selectBatteryDischargeEnabled" }] },
        { tab: "MPU", selection: "mpu", intervalField: "intervalMpuDecisec", enableText: "Collect MPU data",
          intervalCaption: "Interval in milliseconds", step: 100, divisor: 100, from: 100, to: 25500, extras: [],
          flags: [{ text: "MPU1 temperature", flag: "selectMpu1Temperature" },
                  { text: "MPU1 gyroscope", flag: "selectMpu1Gyroscope" },
                  { text: "MPU1 magnetometer", flag: "selectMpu1Magnetometer" },
                  { text: "MPU2 temperature", flag: "selectMpu2Temperature" },
                  { text: "MPU2 gyroscope", flag: "selectMpu2Gyroscope" },
                  { text: "MPU2 magnetometer", flag: "selectMpu2Magnetometer" }] },
        { tab: "OBC / COM", selection: "obcCom", intervalField: "intervalObcComSec", enableText: "Collect OBC/COM data",
          intervalCaption: "Interval in seconds", step: 1, divisor: 1, from: 1, to: 255, extras: [],
          flags: [{ text: "RTCC1 temperature", flag: "selectRtcc1Temperature" },
                  { text: "RTCC2 temperature", flag: "selectRtcc2Temperature" },
                  { text: "OBC temperature", flag: "selectObcTemperature" }, { text: "COM current", flag: "selectComCurrent" },
                  { text: "EPS2A temperature#1", flag: "selectEps2aTemperature1" },
                  { text: "EPS2A temperature#2", flag: "selectEps2aTemperature2" },
                  { text: "COM voltage", flag: "selectComVoltage" }, { text: "COM temperature", flag: "selectComTemperature" },
                  { text: "Spectrum temperature", flag: "selectSpectrumTemperature" },
                  { text: "Silent mode", flag: "silentMode" }] },
        { tab: "TID", selection: "tid", intervalField: "intervalTid5min", enableText: "Collect TID data",
          intervalCaption: "Interval in minutes", step: 5, divisor: 5, from: 5, to: 1275, extras: [],
          flags: [{ text: "TID1 temperature", flag: "selectTid1Temperature" }, { text: "TID1 serial", flag: "selectTid1Serial" },
                  { text: "TID1 RADFET1", flag: "selectTid1Radfet1" }, { text: "TID1 RADFET2", flag: "selectTid1Radfet2" },
                  { text: "TID1 voltage", flag: "selectTid1Voltage" }, { text: "TID2 temperature", flag: "selectTid2Temperature" },
                  { text: "TID2 serial", flag: "selectTid2Serial" }, { text: "TID2 RADFET1", flag: "selectTid2Radfet1" },
                  { text: "TID2 RADFET2", flag: "selectTid2Radfet2" }, { text: "TID2 voltage", flag: "selectTid2Voltage" }] }
    ]

    PacketNumber { caption: "Meas. ID"; field: "measurementIdentifier"; from: 1; to: 65535 }
    StartTimeRow { objectName: "measTimeRow"; caption: "Meas. time" }
    PacketNumber {
        caption: "Duration"
        field: "durationMinutes"
        from: 1
        to: 65535
        Label { text: "minutes" }
    }
    TabBar {
        id: groupTabs
        Layout.fillWidth: true
        Repeater {
            model: groups
            TabButton { text: modelData.tab }
        }
    }
    StackLayout {
        currentIndex: groupTabs.currentIndex
        Repeater {
            model: groups
            MeasurementGroup { group: modelData }
        }
    }
}
