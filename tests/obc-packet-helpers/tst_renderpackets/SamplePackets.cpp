/*
 * Builds the sample packets whose rendered texts are compared with the expected files. Small
 * helpers fill one sub-record each, and the public functions join them into packets with time
 * stamps counted up from one base time. Most functions return a packet filled through setters;
 * Telemetry1 is returned as bytes, and the battery packet is written as bytes and then decoded. A
 * change to a number here also changes an expected text, so the two have to be edited together.
 */
#include "SamplePackets.h"

#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"

#include <QDataStream>

#include <array>

using namespace k1obc;

namespace SamplePackets {

namespace {

// 2021-03-01T12:00:00Z; sub-records are stamped a few seconds later.
constexpr quint32 baseTime = 1614600000;

// The strength is given in dBm and goes through the setter. The wire form is one byte in half-dBm
// steps above -131, so -131 is the lowest value that fits.
AcknowledgedCommand ack(quint16 id, qint16 dBm) {
    AcknowledgedCommand entry;
    entry.setCommandId(id);
    entry.setReceivedRssi(dBm);
    return entry;
}

// Wraps the entries for a packet's list, which holds variants. The order is kept, and the text
// lists them in that order.
QVariantList acks(const AcknowledgedCommand& first, const AcknowledgedCommand& second,
                  const AcknowledgedCommand& third) {
    return {QVariant::fromValue(first), QVariant::fromValue(second), QVariant::fromValue(third)};
}

// Panel n (1 to 6) stamped n seconds after the base time, its readings
// numbered after n.
SolarPanelTelemetry panel(int n, qint16 temperature_C10, quint8 statusByte) {
    // The offsets keep the readings apart: for n from 1 to 6 the output currents are 91 to 96, the
    // input currents 101 to 106 and the light readings 601 to 606. A swap of two fields or two
    // panels therefore shows in the text.
    SolarPanelTelemetry panel;
    panel.setTimestamp(baseTime + quint32(n));
    panel.setTemperature_C10(temperature_C10);
    panel.setLightSensorReading_mV(quint16(600 + n));
    panel.setInputCurrent_mA(quint16(100 + n));
    panel.setInputVoltage_mV(quint16(4000 + n));
    panel.setOutputCurrent_mA(quint16(90 + n));
    panel.setOutputVoltage_mV(quint16(3900 + n));
    // Passed as a raw byte so that bits outside the named fields can be set too. The top three
    // bits are the panel number, the next two the antenna state.
    panel.setStatus(SolarPanelStatus::fromBytes(QByteArray(1, char(statusByte))));
    return panel;
}

// The status comes as a raw byte, with switch 1 in the highest bit and switch 2 below it.
PcuDeploymentTelemetry deployment(quint32 timestamp, quint8 statusByte, quint16 boots, quint16 uptime) {
    PcuDeploymentTelemetry deployment;
    deployment.setTimestamp(timestamp);
    deployment.setStatus(PcuDeploymentStatus::fromBytes(QByteArray(1, char(statusByte))));
    deployment.setPcuBootCounter(boots);
    deployment.setPcuUptimeMinutes(uptime);
    return deployment;
}

// Charge and discharge current stand next to each other with the same type, so callers have to
// mind the argument order.
PcuBatteryTelemetry battery(quint32 timestamp, quint16 voltage, quint16 charge, quint16 discharge,
                            quint8 statusByte) {
    PcuBatteryTelemetry battery;
    battery.setTimestamp(timestamp);
    battery.setVoltage_mV(voltage);
    battery.setChargeCurrent_mA(charge);
    battery.setDischargeCurrent_mA(discharge);
    battery.setStatus(PcuBatteryStatus::fromBytes(QByteArray(1, char(statusByte))));
    return battery;
}

// The highest status bit is the overcurrent flag of computer 1, the next one that of computer 2.
PcuBusTelemetry bus(quint32 timestamp, quint16 unregulated, quint16 regulated, quint16 obc1, quint16 obc2,
                    quint8 statusByte) {
    PcuBusTelemetry bus;
    bus.setTimestamp(timestamp);
    bus.setUnregulatedBusVoltage_mV(unregulated);
    bus.setRegulatedBusVoltage_mV(regulated);
    bus.setObc1CurrentConsumption_mA(obc1);
    bus.setObc2CurrentConsumption_mA(obc2);
    bus.setStatus(PcuBusStatus::fromBytes(QByteArray(1, char(statusByte))));
    return bus;
}

// Chain readings numbered from first: input, output current, output voltage
// of chain 1, then of chain 2.
PcuSdcTelemetry sdc(quint32 timestamp, quint16 first, quint8 statusByte) {
    // With first = 201 chain 1 gets 201, 202 and 5001, and chain 2 gets 203, 204 and 5002. The
    // second sample starts at 211, so no value occurs twice.
    PcuSdcTelemetry sdc;
    sdc.setTimestamp(timestamp);
    sdc.setChain1InputCurrent_mA(first);
    sdc.setChain1OutputCurrent_mA(quint16(first + 1));
    sdc.setChain1OutputVoltage_mV(quint16(first + 4800));
    sdc.setChain2InputCurrent_mA(quint16(first + 2));
    sdc.setChain2OutputCurrent_mA(quint16(first + 3));
    sdc.setChain2OutputVoltage_mV(quint16(first + 4801));
    sdc.setStatus(PcuSdcChainStatus::fromBytes(QByteArray(1, char(statusByte))));
    return sdc;
}

ObcMotionSensorReading reading(qint16 x, qint16 y, qint16 z) {
    ObcMotionSensorReading reading;
    reading.setX(x);
    reading.setY(y);
    reading.setZ(z);
    return reading;
}

// The signs alternate so that a lost minus shows: first = 1 gives a gyroscope of 1, -2, 3 and a
// magnetometer of -400, 500, -600. The factor 600 limits first to 54, beyond which the value no
// longer fits 16 bits.
ObcMotionSensorTelemetry motion(qint16 first) {
    ObcMotionSensorTelemetry sensor;
    sensor.setGyroscope(reading(first, qint16(-first - 1), qint16(first + 2)));
    sensor.setMagnetometer(reading(qint16(-400 * first), qint16(500 * first), qint16(-600 * first)));
    sensor.setAccelerometer(reading(qint16(first + 6), qint16(first + 7), qint16(-first - 8)));
    sensor.setTemperature_C10(999);
    return sensor;
}

// Both radfet values take three bytes on the wire, so they must not exceed 16777215.
TidTelemetry tid(quint32 timestamp, qint16 temperature_C10, quint16 supply, quint32 radfet1, quint32 radfet2,
                 quint16 serial) {
    TidTelemetry tid;
    tid.setTimestamp(timestamp);
    tid.setTemperature_C10(temperature_C10);
    tid.setSupplyVoltage_mV(supply);
    tid.setRadfet1_uV(radfet1);
    tid.setRadfet2_uV(radfet2);
    tid.setMeasurementSerial(serial);
    return tid;
}

// A battery panel's 20 bytes: validity, bus, time, current, reference and the
// five thermometer readings.
void writeBatteryPanel(QDataStream& out, quint8 validity, quint8 bus, quint32 timestamp, quint16 current,
                       quint16 reference, const std::array<quint16, 5>& thermometers) {
    // The width of each item comes from its type: 1 + 1 + 4 + 2 + 2 bytes, and five times 2 for
    // the thermometers, make 20. Changing a parameter type would shift everything after it.
    out << validity << bus << timestamp << current << reference;
    for (quint16 thermometer : thermometers)
        out << thermometer;
}

} // namespace

QByteArray telemetry1Frame() {
    SolarPanelTelemetryPacket packet;
    packet.setTimestamp(baseTime);
    // The temperatures are tenths of a degree chosen for their written form: 251 has a decimal, 0
    // and 200 are whole, -123 and -5 are negative, and 32767 is the largest 16-bit value.
    packet.setFront(panel(1, 251, 0b00101000));
    packet.setBack(panel(2, 0, 0b00010000));
    packet.setRight(panel(3, 200, 0b01110000));
    packet.setLeft(panel(4, -123, 0b01001000));
    packet.setTop(panel(5, 32767, 0b00000000));
    // The low three bits are set as well; they belong to neither panel number nor antenna state,
    // so this still reads as panel 7 with antenna 0.
    packet.setBottom(panel(6, -5, 0b11100111));
    packet.setAcknowledgedCommands(acks(ack(12, -97), ack(11, -98), ack(0, -131)));
    return packet.toByteArray();
}

// The packet is stamped 100 seconds after the base time and its blocks 101 to 108, so each block
// can be told by its time.
PcuTelemetryPacket telemetry2() {
    PcuTelemetryPacket packet;
    packet.setTimestamp(baseTime + 100);
    packet.setDeployment1(deployment(baseTime + 101, 0b10101000, 17, 65535));
    packet.setDeployment2(deployment(baseTime + 102, 0b01000100, 18, 1234));
    // The status bytes of the two batteries are opposite in their upper six bits, so each of these
    // flags is seen both set and clear. Buses and converter chains follow the same plan.
    packet.setBattery1(battery(baseTime + 103, 3700, 250, 40, 0b10101100));
    packet.setBattery2(battery(baseTime + 104, 3650, 0, 300, 0b01010000));
    packet.setBus1(bus(baseTime + 105, 4100, 3300, 120, 5, 0x80));
    packet.setBus2(bus(baseTime + 106, 4200, 3310, 6, 130, 0x40));
    packet.setSdc1(sdc(baseTime + 107, 201, 0b10100000));
    packet.setSdc2(sdc(baseTime + 108, 211, 0b01010000));
    packet.setAcknowledgedCommands(acks(ack(5, -131), ack(7, -3), ack(6, -100)));
    packet.setPcu1Voltage(3301);
    packet.setPcu2Voltage(3302);
    return packet;
}

// Filled as KELP-1's record, but also read back as the PV record, so values must suit both. With
// computer 2 active, the PV text has to show the second clock and second motion sensor.
OnboardTelemetryPacket telemetry3() {
    ObcTelemetry obc;
    obc.setSupplyVoltage_mV(3310);
    obc.setRtcc1Temperature_C10(215);
    obc.setRtcc2Temperature_C10(-40);
    obc.setActiveObcTemperature_C10(305);
    obc.setEps2PanelATemperature1_C10(-5);
    obc.setEps2PanelATemperature2_C10(1000);
    obc.setComTxStatus(ComTxStatus::fromBytes(QByteArray(1, char(0xfe))));
    obc.setComTxCurrent_mA(450);
    obc.setComRxCurrent_mA(60);
    obc.setMotionSensor1(motion(1));
    obc.setMotionSensor2(motion(11));
    // Motion sensor 1, flash 1 and clock 2 work; computer 2 and radio 1 are active.
    obc.setObcBoardStatus(ObcBoardStatus::fromBytes(QByteArray(1, char(0b10100110))));

    ComTelemetry com;
    com.setTimestamp(baseTime + 201);
    com.setSwrBridgeReading(17);
    com.setLastReceivedRssi(-81);
    SpectrumAnalyzerStatus analyzer;
    // 110 steps of 30 mV are 3300 mV.
    analyzer.setVoltage_30mV(110);
    analyzer.setWorks(1);
    com.setSpectrumAnalyzerStatus(analyzer);
    com.setActiveComVoltage_mV(5000);
    com.setActiveComTemperature_C10(412);
    com.setActiveComSpectrumAnalyzerTemperature_C10(-1);

    OnboardTelemetryPacket packet;
    packet.setTimestamp(baseTime + 200);
    packet.setObc(obc);
    packet.setCom(com);
    // 66051 is 0x010203, three different bytes that reveal a wrong byte order, and 16777215 is the
    // three-byte maximum. The second sensor has 0 and a negative temperature instead.
    packet.setTid1(tid(baseTime + 202, 222, 5005, 66051, 16777215, 4242));
    packet.setTid2(tid(baseTime + 203, -7, 4995, 0, 123456, 65535));
    packet.setAcknowledgedCommands(acks(ack(300, -97), ack(301, -98), ack(302, -99)));
    return packet;
}

BeaconPacket beacon() {
    DiagnosticInfo diag;
    diag.setUnused8bits(9);
    diag.setReceivedGarbagePackets(1);
    diag.setReceivedBadSerialPackets(2);
    diag.setReceivedInvalidPackets(3);
    diag.setLastUplinkTimestamp(baseTime - 10000);
    // The largest value of a three-byte counter; the 70000 in the next line is too large for two
    // bytes, so a field cut to 16 bits would show.
    diag.setObcUptimeMin(16777215);
    diag.setComUptimeMin(70000);
    diag.setTxVoltageDrop_10mV(25);
    diag.setTaskCount(12);
    DiagnosticStatus status;
    status.setEnergyMode(EnergyMode_Emergency);
    status.setTcxoWorks(1);
    status.setFilesystemOk(1);
    diag.setStatus(status);

    BeaconPacket packet;
    packet.setTimestamp(baseTime + 300);
    packet.setMessage(QStringLiteral("Hello from KELP-1"));
    packet.setDiag(diag);
    packet.setVersionInfo(QStringLiteral("v1.2.3"));
    packet.setAcknowledgedCommands(acks(ack(1, -131), ack(2, -131), ack(3, -131)));
    return packet;
}

BeaconPacketPV beaconPV() {
    DiagnosticInfoPV diag;
    // Both 32-bit counters, here and in the last line of this block, lie above 2^31 and would come
    // out negative if treated as signed.
    diag.setValidPackets(4294967295u);
    diag.setWrongSizedPackets(1);
    diag.setPacketsWithFailedGolayDecoding(2);
    diag.setPacketsWithWrongSignature(3);
    diag.setPacketsWithInvalidSerialNumber(65535);
    diag.setUartErrorCounter(4000000000u);

    BeaconPacketPV packet;
    packet.setTimestamp(baseTime + 301);
    // Ten characters times eight fill the 80-byte field, leaving no room for a terminating NUL.
    packet.setMessage(QStringLiteral("0123456789").repeated(8));
    packet.setDiag(diag);
    // 65535 and 40000 lie above 32767, so they check that identifiers are written as unsigned.
    packet.setAcknowledgedCommands(acks(ack(65535, -3), ack(0, -131), ack(40000, -64)));
    return packet;
}

SpectrumPacket spectrum() {
    SpectrumPacket packet;
    packet.setTimestamp(baseTime + 400);
    packet.setStartFreq(435000000);
    packet.setStepSize(1000);
    packet.setIndex(2);
    packet.setCount(5);
    // The length is set by itself, with no payload bytes.
    packet.setDataLength(224);
    return packet;
}

FileDownloadPacket fileFragment() {
    FileEntry entry;
    entry.setType(FileType_UniversalMeasurement);
    entry.setPageAddr(7);
    entry.setSize(500);
    // This time differs from the packet's own stamp, so the text cannot mix up the file time with
    // the sending time.
    entry.setTimestamp(1600007200);
    entry.setName(QStringLiteral("meas01"));

    FileDownloadPacket packet;
    packet.setTimestamp(baseTime + 500);
    packet.setIndex(0);
    packet.setCount(3);
    packet.setEntry(entry);
    return packet;
}

// Written as a frame of 1 + 4 + 4 * 20 = 85 bytes and then decoded, so the sample also passes
// through fromBytes.
BatteryPacketV battery() {
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    // Has to come before the first write, because QDataStream is big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8(DownlinkPacketType_Telemetry3_V) << quint32(baseTime + 600);
    // Currents lie on both sides of the reference: 40000 is above 30000, while the last panel has
    // 1000 below 30000. The four panels also cover the bus numbers 0 to 3 and the validity values
    // 0, 1 and 2.
    writeBatteryPanel(out, 1, 0, baseTime + 601, 40000, 30000, {12000, 12500, 13000, 11000, 10500});
    writeBatteryPanel(out, 2, 3, baseTime + 602, 35000, 30000, {12100, 12600, 13100, 11100, 10000});
    writeBatteryPanel(out, 1, 1, baseTime + 603, 50000, 31000, {12345, 12345, 12345, 12345, 12345});
    writeBatteryPanel(out, 0, 2, baseTime + 604, 1000, 30000, {11500, 12200, 12900, 13300, 9000});
    return BatteryPacketV::fromBytes(frame);
}

} // namespace SamplePackets
