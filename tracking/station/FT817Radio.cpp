/*
 * Tunes in two layers: a coarse VFO write now and then, and a clarifier offset on every step.
 * vfoHz ties them together, since each offset is measured from the last accepted VFO frequency.
 */
#include "tracking/station/FT817Radio.h"

#include "tracking/station/CatCommands.h"

#include <QDebug>

#include <cstdlib>

namespace {

constexpr long kMaxFrequencyHz = 500000000;
constexpr long kMaxClarifierHz = 9999;

} // namespace

FT817Radio::FT817Radio(PredicterController* predicter, QObject* parent)
    : Radio(predicter, 300, false, parent) {
    modeOffsetHz = cat::kModeOffsetHz;
}

void FT817Radio::selectPortSettings(int baudRate) {
    settings = cat::yaesuPortSettings(baudRate);
}

void FT817Radio::initialize() {
    emit newCommand(cat::bytes(cat::yaesu::kModeDig));
    // Sets vfoHz as well, so the first setFrequency measures its distance from the prepared
    // frequency and not from zero.
    writeVfo(preparedFrequencyHz());
    emit newCommand(cat::bytes(cat::yaesu::kClarifierZero));
    emit newCommand(cat::bytes(cat::yaesu::kClarifierOn));
}

void FT817Radio::turnOn() {
    if (!turnOnOff())
        return;
    emit newCommand(cat::bytes(cat::yaesu::kWakeUp));
    emit newCommand(cat::bytes(cat::yaesu::kPowerOn));
}

void FT817Radio::turnOff() {
    if (turnOnOff())
        emit newCommand(cat::bytes(cat::yaesu::kPowerOff));
}

void FT817Radio::setFrequency(long hz) {
    // With the VFO at 437000000, a step to 437006000 is 6000 Hz away, so the VFO goes to 437011000
    // and the offset becomes -5000. The drift can then rise to 437016000 before the next write.
    if (std::labs(hz - vfoHz) > clarWindowHz)
        writeVfo(hz > vfoHz ? hz + clarWindowHz : hz - clarWindowHz);
    sendClarifierOffset(hz - vfoHz);
}

void FT817Radio::writeVfo(long hz) {
    if (hz > kMaxFrequencyHz) {
        qWarning() << "Invalid frequency, it should be less than 500 MHz";
        return;
    }
    // The radio counts in steps of 10 Hz: 437345000 becomes 43734500, sent as 43 73 45 00.
    emit newCommand(cat::bcdMostSignificantFirst(hz / 10, 4) + cat::yaesu::kOpcodeSetFrequency);
    // Updated only after the range check, so a refused frequency leaves the clarifier's reference
    // unchanged.
    vfoHz = hz;
}

void FT817Radio::sendClarifierOffset(long offsetHz) {
    const long magnitudeHz = std::labs(offsetHz);
    if (magnitudeHz > kMaxClarifierHz) {
        qWarning() << "Invalid CLAR value, should be less than 10kHz";
        return;
    }
    QByteArray command;
    command += offsetHz <= 0 ? cat::yaesu::kClarifierDown : cat::yaesu::kClarifierUp;
    command += char(0);
    command += cat::bcdByte(int(magnitudeHz / 1000));
    // An offset of 4370 Hz gives the bytes 04 and 37; the last digit, below 10 Hz, is dropped.
    command += cat::bcdByte(int(magnitudeHz / 10 % 100));
    command += cat::yaesu::kOpcodeClarifierOffset;
    emit newCommand(command);
}
