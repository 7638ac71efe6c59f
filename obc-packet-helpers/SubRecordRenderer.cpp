/*
 * Turns decoded telemetry sub-records into labelled text. Each method reads its record through the
 * getters, formats the values with number or the ReadableFormat helpers, and returns one string;
 * no state is kept, so the calls can come in any order. No returned text ends in a line break, so
 * whoever joins the pieces has to supply the separators. Board, panel and radio pieces mostly open
 * with a tab, while the diagnostic pieces open with a semicolon.
 */
#include "obc-packet-helpers/SubRecordRenderer.h"

#include "obc-packet-helpers/ReadableFormat.h"

namespace k1obc {

namespace {

// The 64-bit parameter takes signed and unsigned readings of up to 32 bits without changing their
// value, and a bool becomes 0 or 1, which is how the flags below come to be printed as digits.
QString number(qint64 value) {
    return QString::number(value);
}

using F = ReadableFormat;

} // namespace

// Taking at(0) relies on antennaStatus returning exactly one character, which each of its branches
// does, including the default one. A deployed antenna therefore ends the line with "Status:49".
QString SubRecordRenderer::renderSolarPanel(const SolarPanelTelemetry& panel) {
    // The antenna status is written as its character code: 48 '0', 49 '1', 88 'X'.
    const int antennaCharacter = panel.status().antennaStatus().at(0).unicode();
    // Input readings stand next to their output counterparts, which differs from the wire order,
    // where current and voltage of one side are adjacent. Only the temperature is in tenths; the
    // rest are already whole mA or mV.
    return QStringLiteral("\tT[°C]:") + F::tenths(panel.temperature_C10()) + QStringLiteral(" Ii[mA]:") +
           number(panel.inputCurrent_mA()) + QStringLiteral(" Io[mA]:") + number(panel.outputCurrent_mA()) +
           QStringLiteral(" Vi[mV]:") + number(panel.inputVoltage_mV()) + QStringLiteral(" Vo[mV]:") +
           number(panel.outputVoltage_mV()) + QStringLiteral(" LSR[mV]:") +
           number(panel.lightSensorReading_mV()) + QStringLiteral(" Status:") + number(antennaCharacter);
}

// Writes a single line: the five status values first, then the boot counter and the uptime, which
// is already in minutes and is not converted.
QString SubRecordRenderer::renderPcuDeployment(const PcuDeploymentTelemetry& deployment) {
    const PcuDeploymentStatus status = deployment.status();
    return QStringLiteral("\tDEPSW1:") + number(status.switch1()) + QStringLiteral(" DEPSW2:") +
           number(status.switch2()) + QStringLiteral(" RBF:") + number(status.removeBeforeFlight()) +
           QStringLiteral(" Deployment:") + number(status.pcuDeploymentFlag()) +
           QStringLiteral(" Antenna open:") + number(status.pcuAntennaFlag()) +
           QStringLiteral(" Boot counter:") + number(deployment.pcuBootCounter()) +
           QStringLiteral(" Uptime[m]:") + number(deployment.pcuUptimeMinutes());
}

// Writes two lines, the measurements with the enable flags, then the four fault flags. The break
// and tab before "Charge Overcurrent" keep the second line indented like the first.
QString SubRecordRenderer::renderPcuBattery(const PcuBatteryTelemetry& battery) {
    const PcuBatteryStatus status = battery.status();
    return QStringLiteral("\tV[mV]:") + number(battery.voltage_mV()) + QStringLiteral(" Ic[mA]:") +
           number(battery.chargeCurrent_mA()) + QStringLiteral(" Idc[mA]:") +
           number(battery.dischargeCurrent_mA()) + QStringLiteral(" Charge:") +
           number(status.isChargeEnabled()) + QStringLiteral(" Discharge:") +
           number(status.isDischargeEnabled()) + QStringLiteral("\n\tCharge Overcurrent:") +
           number(status.chargeOvercurrent()) + QStringLiteral(" Charge Overvoltage:") +
           number(status.chargeOvervoltage()) + QStringLiteral(" Discharge overcurrent:") +
           number(status.dischargeOvercurrent()) + QStringLiteral(" Discharge overvoltage:") +
           number(status.dischargeOvervoltage());
}

// Bus voltages and the two computers' currents fill the first line; the limiter flags follow on
// the second, each printed as a number.
QString SubRecordRenderer::renderPcuBus(const PcuBusTelemetry& bus) {
    return QStringLiteral("\tRBV[mV]:") + number(bus.regulatedBusVoltage_mV()) +
           QStringLiteral(" URBV[mV]:") + number(bus.unregulatedBusVoltage_mV()) +
           QStringLiteral(" OBC1I[mA]:") + number(bus.obc1CurrentConsumption_mA()) +
           QStringLiteral(" OBC2I[mA]:") + number(bus.obc2CurrentConsumption_mA()) +
           QStringLiteral("\n\tOBC1 Limiter overcurrent:") + number(bus.status().obc1Overcurrent()) +
           QStringLiteral(" OBC2 Limiter overcurrent:") + number(bus.status().obc2Overcurrent());
}

// The digit opening each label is the converter chain, so "1Vo" and "2Vo" are the same quantity
// for chains 1 and 2. Measurements of both chains come first, and their fault flags share the
// second line.
QString SubRecordRenderer::renderPcuSdc(const PcuSdcTelemetry& sdc) {
    const PcuSdcChainStatus status = sdc.status();
    return QStringLiteral("\t1Ii[mA]:") + number(sdc.chain1InputCurrent_mA()) + QStringLiteral(" 1Io[mA]:") +
           number(sdc.chain1OutputCurrent_mA()) + QStringLiteral(" 1Vo[mV]:") +
           number(sdc.chain1OutputVoltage_mV()) + QStringLiteral(" 2Ii[mA]:") +
           number(sdc.chain2InputCurrent_mA()) + QStringLiteral(" 2Io[mA]:") +
           number(sdc.chain2OutputCurrent_mA()) + QStringLiteral(" 2Vo[mV]:") +
           number(sdc.chain2OutputVoltage_mV()) + QStringLiteral("\n\t1Overcurrent:") +
           number(status.chain1Overcurrent()) + QStringLiteral(" 1Overvoltage:") +
           number(status.chain1Overvoltage()) + QStringLiteral(" 2Overcurrent:") +
           number(status.chain2Overcurrent()) + QStringLiteral(" 2Overvoltage:") +
           number(status.chain2Overvoltage());
}

// The text runs from temperatures and supply through radio currents and both motion sensors to the
// board status. Transmit power level and data rate go through the hex formatter, unlike the
// decimal values around them.
QString SubRecordRenderer::renderObc(const ObcTelemetry& obc) {
    const ObcBoardStatus status = obc.obcBoardStatus();
    // Each motion block begins with its own line break, so "Motion1:" and "Motion2:" stand alone
    // on their lines with the nine readings indented below.
    return QStringLiteral("\tT[°C]:") + F::tenths(obc.activeObcTemperature_C10()) +
           QStringLiteral(" V[mV]:") + number(obc.supplyVoltage_mV()) + QStringLiteral(" RTCC1T[°C]:") +
           F::tenths(obc.rtcc1Temperature_C10()) + QStringLiteral(" RTCC2T[°C]:") +
           F::tenths(obc.rtcc2Temperature_C10()) + QStringLiteral(" EPS2T1[°C]:") +
           F::tenths(obc.eps2PanelATemperature1_C10()) + QStringLiteral(" EPS2T2[°C]:") +
           F::tenths(obc.eps2PanelATemperature2_C10()) + QStringLiteral("\n\tCOMItx[mA]:") +
           number(obc.comTxCurrent_mA()) + QStringLiteral(" COMIrx[mA]:") + number(obc.comRxCurrent_mA()) +
           QStringLiteral(" COMTXPL:") + F::hex(obc.comTxStatus().powerLevel()) +
           QStringLiteral(" COMTXDR:") + F::hex(obc.comTxStatus().dataRate()) +
           QStringLiteral("\n\tMotion1:") + renderMotionReadings(obc.motionSensor1()) +
           QStringLiteral("\n\tMotion2:") + renderMotionReadings(obc.motionSensor2()) +
           QStringLiteral("\n\tOBC:") + number(status.activeObc()) + QStringLiteral(" COM:") +
           number(status.activeCom()) + QStringLiteral(" Flash1:") + number(status.flash1Status()) +
           QStringLiteral(" Flash2:") + number(status.flash2Status()) + QStringLiteral(" RTCC1:") +
           number(status.rtcc1Status()) + QStringLiteral(" RTCC2:") + number(status.rtcc2Status()) +
           QStringLiteral(" MS1:") + number(status.motionSensor1Status()) + QStringLiteral(" MS2:") +
           number(status.motionSensor2Status());
}

// The clock temperature is in whole degrees here and goes through number, whereas the two EPS2
// temperatures are in tenths. Sending the clock value through F::tenths as renderObc does would
// make it ten times too small.
QString SubRecordRenderer::renderObcPV(const ObcTelemetryPV& obc) {
    const ObcBoardStatusPV status = obc.obcBoardStatus();
    return QStringLiteral(" V[mV]:") + number(obc.supplyVoltage_mV()) + QStringLiteral(" RTCCT[°C]:") +
           number(obc.rtccTemperature_C()) + QStringLiteral(" EPS2T1[°C]:") +
           F::tenths(obc.eps2PanelATemperature1_C10()) + QStringLiteral(" EPS2T2[°C]:") +
           F::tenths(obc.eps2PanelATemperature2_C10()) + QStringLiteral("\n\tCOMItx[mA]:") +
           number(obc.comTxCurrent_mA()) + QStringLiteral(" COMIrx[mA]:") + number(obc.comRxCurrent_mA()) +
           QStringLiteral(" COMTXDR:") + F::hex(obc.comTxStatus().dataRate()) +
           QStringLiteral("\n\tMotion:") + renderMotionReadings(obc.motionSensor()) +
           QStringLiteral("\n\tOBC:") + number(status.activeObc()) + QStringLiteral(" COM:") +
           number(status.activeCom()) + QStringLiteral(" Flash:") + number(status.flashStatus()) +
           QStringLiteral(" RTCC:") + number(status.rtccStatus()) + QStringLiteral(" MS:") +
           number(status.motionSensorStatus());
}

// Shared by renderObc and renderObcPV. Each reading gets its own line, indented by two tabs to sit
// below the caller's heading. The numbers are printed as stored, with no scaling to the unit in
// the label.
QString SubRecordRenderer::renderMotionReadings(const ObcMotionSensorTelemetry& sensor) {
    const ObcMotionSensorReading gyroscope = sensor.gyroscope();
    const ObcMotionSensorReading magnetometer = sensor.magnetometer();
    const ObcMotionSensorReading accelerometer = sensor.accelerometer();
    // These labels have no colon, so the value follows the bracket directly: an x of -12 gives
    // "GyroscopeX[°/sec]-12". Code that splits the text at colons would miss these lines.
    return QStringLiteral("\n\t\tGyroscopeX[°/sec]") + number(gyroscope.x()) +
           QStringLiteral("\n\t\tGyroscopeY[°/sec]") + number(gyroscope.y()) +
           QStringLiteral("\n\t\tGyroscopeZ[°/sec]") + number(gyroscope.z()) +
           QStringLiteral("\n\t\tMagnetometerX[uT]") + number(magnetometer.x()) +
           QStringLiteral("\n\t\tMagnetometerY[uT]") + number(magnetometer.y()) +
           QStringLiteral("\n\t\tMagnetometerZ[uT]") + number(magnetometer.z()) +
           QStringLiteral("\n\t\tAccelerometerX[g]") + number(accelerometer.x()) +
           QStringLiteral("\n\t\tAccelerometerY[g]") + number(accelerometer.y()) +
           QStringLiteral("\n\t\tAccelerometerZ[g]") + number(accelerometer.z());
}

// The analyser's voltage is stored in 30 mV steps and multiplied back before printing, so a stored
// 110 appears as 3300 under "Spectrum V[mV]". Its works flag is printed beside it as 0 or 1.
QString SubRecordRenderer::renderCom(const ComTelemetry& com) {
    const SpectrumAnalyzerStatus analyzer = com.spectrumAnalyzerStatus();
    return QStringLiteral("\tT[°C]:") + F::tenths(com.activeComTemperature_C10()) +
           QStringLiteral(" V[mV]:") + number(com.activeComVoltage_mV()) + QStringLiteral(" LRSSI:") +
           number(com.lastReceivedRssi()) + QStringLiteral(" SWR:") + number(com.swrBridgeReading()) +
           QStringLiteral(" Spectrum:") + number(analyzer.works()) + QStringLiteral(" Spectrum V[mV]:") +
           number(analyzer.voltage_30mV() * 30) + QStringLiteral(" Spectrum T[°C]:") +
           F::tenths(com.activeComSpectrumAnalyzerTemperature_C10());
}

// Both radfet readings are printed in microvolts as stored, without conversion to a dose, and the
// measurement serial closes the line.
QString SubRecordRenderer::renderTid(const TidTelemetry& tid) {
    return QStringLiteral("\tT[°C]:") + F::tenths(tid.temperature_C10()) +
           QStringLiteral(" Supply voltage[mV]:") + number(tid.supplyVoltage_mV()) +
           QStringLiteral(" R1[uV]:") + number(tid.radfet1_uV()) + QStringLiteral(" R2[uV]:") +
           number(tid.radfet2_uV()) + QStringLiteral(" SN:") + number(tid.measurementSerial());
}

// Every item starts with a semicolon, the first included, so the result can be appended straight
// to preceding text. The voltage drop is stored in 10 mV steps: a stored 25 is printed as 250.
QString SubRecordRenderer::renderDiagnosticInfo(const DiagnosticInfo& diag) {
    return QStringLiteral(";receivedGarbagePackets:") + number(diag.receivedGarbagePackets()) +
           QStringLiteral(";receivedBadSerialPackets:") + number(diag.receivedBadSerialPackets()) +
           QStringLiteral(";receivedInvalidPackets:") + number(diag.receivedInvalidPackets()) +
           QStringLiteral(";LastUplinkTimestamp:") + F::isoTimestamp(diag.lastUplinkTimestamp()) +
           QStringLiteral(";OBCUptime[Min]:") + number(diag.obcUptimeMin()) +
           QStringLiteral(";COMUptime[Min]:") + number(diag.comUptimeMin()) +
           QStringLiteral(";TXVoltageDrop[mV]:") + number(diag.txVoltageDrop_10mV() * 10) +
           QStringLiteral(";TaskCount:") + number(diag.taskCount()) + QStringLiteral(";EnergyMode:") +
           number(diag.status().energyMode()) + QStringLiteral(";TCXO works:") +
           number(diag.status().tcxoWorks());
}

// Follows the same leading-semicolon form as renderDiagnosticInfo, but holds nothing except
// counters, printed without scaling.
QString SubRecordRenderer::renderDiagnosticInfoPV(const DiagnosticInfoPV& diag) {
    return QStringLiteral(";ValidPackets:") + number(diag.validPackets()) +
           QStringLiteral(";WrongSizedPackets:") + number(diag.wrongSizedPackets()) +
           QStringLiteral(";PacketsWithFailedGolay:") + number(diag.packetsWithFailedGolayDecoding()) +
           QStringLiteral(";PacketsWithWrongSignature:") + number(diag.packetsWithWrongSignature()) +
           QStringLiteral(";PacketsWithInvalidSerial:") + number(diag.packetsWithInvalidSerialNumber()) +
           QStringLiteral(";UARTErrorCounter:") + number(diag.uartErrorCounter());
}

// The arg call binds to the size literal alone, before the pieces are joined. A file name that
// contains "%1" is therefore left intact, which would not hold if arg were applied to the whole
// string.
QString SubRecordRenderer::renderFileEntry(const FileEntry& entry) {
    return QStringLiteral("name: ") + entry.name() + QStringLiteral(", type: ") + fileTypeName(entry.type()) +
           QStringLiteral(", size: %1").arg(entry.size()) + QStringLiteral(", timestamp: ") +
           F::isoTimestamp(entry.timestamp());
}

// Takes a plain int, so a code that matches no enumerator can be passed and ends in the default
// branch.
QString SubRecordRenderer::fileTypeName(int fileType) {
    switch (fileType) {
    case FileType_Deleted:
        return QStringLiteral("Deleted");
    case FileType_Text:
        return QStringLiteral("Text");
    case FileType_Custom:
        return QStringLiteral("Custom");
    case FileType_Spectrum:
        return QStringLiteral("Spectrum");
    case FileType_UniversalMeasurement:
        return QStringLiteral("UniversalMeasurement");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

// The panel number must be 1 to 4 and is not checked here, since it directly selects the list
// element: panel 3 reads element 2 of the current list and of all five temperature lists. The
// temperatures are in thousandths of a degree, the current in whole mA. The validity flag is only
// printed; the readings are written out even when it is 0.
QString SubRecordRenderer::renderBatteryPanel(const BatteryTelemetryV& panel, int panelNumber) {
    // Each converted list holds the reading under the calibration of panels 1
    // to 4; this panel's own is element k - 1.
    const int k = panelNumber - 1;
    // The bus is written as the byte sent plus 2, one above oneWireBus.
    return QStringLiteral("Valid:") + number(panel.valid() ? 1 : 0) + QStringLiteral(" ;One-wire bus:") +
           number(panel.oneWireBus() + 1) + QStringLiteral(" ;Current [mA]:") +
           number(panel.current_mA().at(k)) + QStringLiteral(" ;T1 [°C]:") +
           F::thousandths(panel.temperature1_mC().at(k)) + QStringLiteral(" ;T2 [°C]:") +
           F::thousandths(panel.temperature2_mC().at(k)) + QStringLiteral(" ;T3 [°C]:") +
           F::thousandths(panel.temperature3_mC().at(k)) + QStringLiteral(" ;T4 [°C]:") +
           F::thousandths(panel.temperature4_mC().at(k)) + QStringLiteral(" ;T5 [°C]:") +
           F::thousandths(panel.temperature5_mC().at(k));
}

} // namespace k1obc
