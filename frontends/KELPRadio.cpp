/*
 * Turns settings into text commands emitted through newCommand, and sorts what the port sends back
 * into replies, which are logged, and packets, which go on to the decoder. The decoder in turn
 * signals data rates and packet lengths, which are stored and sent when they differ from the
 * current ones. The 5 V choice is stored by set5VOut and sent by turnOn.
 */
#include "frontends/KELPRadio.h"

#include "decoding/PacketDecoder.h"
#include "tracking/station/CommandPort.h"

#include <QDebug>

namespace {

constexpr int kBaudRate = 115200;
constexpr int kCommandIntervalMs = 100;

// Commands to the receiver, each ended by a line feed.
constexpr char kFrequencyCommand[] = "f%1\n";
constexpr int kFrequencyDigits = 9;
constexpr char kDataRateCommand[] = "d%1\n";
constexpr char kPacketLengthCommand[] = "l%1\n";
constexpr int kRateAndLengthDigits = 6;
constexpr char kFiveVoltOff[] = "v0\n";
constexpr char kFiveVoltOn[] = "v1\n";

// A packet line: the packet in hexadecimal, a separator, the RSSI in dBm
// as four characters, then carriage return and line feed. Anything
// shorter is a command reply.
constexpr int kLongestReplyChars = 19;
constexpr int kPacketLineTailChars = 7;
constexpr int kRssiChars = 4;
constexpr int kLineEndChars = 2;

// Pads with leading zeros up to digits, which is a minimum width: 1250 with 6 digits gives
// "d001250" and a line feed.
QByteArray numberCommand(const char* format, long value, int digits) {
    return QString::fromLatin1(format).arg(value, digits, 10, QLatin1Char('0')).toLatin1();
}

} // namespace

KELPRadio::KELPRadio(PredicterController* predicter, PacketDecoder* decoder, QObject* parent)
    : Radio(predicter, kCommandIntervalMs, true, parent) {
    connect(&port(), &CommandPort::dataRead, this, &KELPRadio::dataFromSerialPortSlot);
    connect(this, &KELPRadio::dataReady, decoder, &PacketDecoder::decodablePacketReceivedWithRssi);
    connect(decoder, &PacketDecoder::newDataRate, this, &KELPRadio::newDataRateSlot);
    connect(decoder, &PacketDecoder::newPacketLength, this, &KELPRadio::newPacketLengthSlot);
}

// The argument cannot change the port's rate: a mismatch is logged and 115200 is used all the
// same.
void KELPRadio::selectPortSettings(int baudRate) {
    if (baudRate != kBaudRate)
        qWarning() << "Invalid baud rate for KELP receiver, should be 115200";
    settings = {kBaudRate, QSerialPort::NoParity, QSerialPort::OneStop, QSerialPort::NoFlowControl};
}

void KELPRadio::initialize() {
    setFrequency(baseFrequencyHz() + offsetHz());
    sendPacketLength();
    sendDataRate();
}

void KELPRadio::setFrequency(long hz) {
    emit newCommand(numberCommand(kFrequencyCommand, hz, kFrequencyDigits));
}

void KELPRadio::turnOff() {
    emit newCommand(kFiveVoltOff);
}

void KELPRadio::turnOn() {
    emit newCommand(fiveVoltOut_ ? kFiveVoltOn : kFiveVoltOff);
}

void KELPRadio::set5VOut(bool value) {
    fiveVoltOut_ = value;
}

void KELPRadio::newDataRateSlot(uint newDataRateBPS) {
    if (newDataRateBPS == dataRateBps_)
        return;
    // Stored before sending because sendDataRate reads the member, as does the source text of
    // later packets.
    dataRateBps_ = newDataRateBPS;
    sendDataRate();
}

void KELPRadio::newPacketLengthSlot(uint newPacketLengthBytes) {
    if (newPacketLengthBytes == packetLengthBytes_)
        return;
    packetLengthBytes_ = newPacketLengthBytes;
    sendPacketLength();
}

void KELPRadio::sendDataRate() {
    emit newCommand(numberCommand(kDataRateCommand, dataRateBps_, kRateAndLengthDigits));
}

void KELPRadio::sendPacketLength() {
    emit newCommand(numberCommand(kPacketLengthCommand, packetLengthBytes_, kRateAndLengthDigits));
}

void KELPRadio::dataFromSerialPortSlot(QString data) {
    // Length alone separates the two kinds, so data has to be one whole line. A packet line has at
    // least 20 characters, which keeps the offsets below from going negative.
    if (data.size() <= kLongestReplyChars) {
        qInfo().noquote() << "KELPRADIO command reply: " + data;
        return;
    }
    // For 70 bytes the line has 140 + 7 = 147 characters: the RSSI is at 141 to 144, and the
    // packet emitted below is 0 to 139.
    const QString rssiText = data.mid(data.size() - kLineEndChars - kRssiChars, kRssiChars);
    qInfo() << "Data from serial port in KELPRADIO, length:" << data.size() << "dBm:" << rssiText;
    qInfo() << "Data received from KELPRADIO:" << data;
    // A malformed RSSI reads as 0; the packet still goes on.
    const int rssi = rssiText.trimmed().toInt();
    emit dataReady(QDateTime::currentDateTimeUtc(), QStringLiteral("KELPRADIO %1 BPS").arg(dataRateBps_),
                   data.left(data.size() - kPacketLineTailChars), rssi);
}
