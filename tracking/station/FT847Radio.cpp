/*
 * Sends each tuning step straight to the VFO as a five-byte command, so it needs no memory of the
 * last frequency.
 */
#include "tracking/station/FT847Radio.h"

#include "tracking/station/CatCommands.h"

#include <QDebug>

namespace {

constexpr long kFrequencyLimitHz = 500000000;

} // namespace

FT847Radio::FT847Radio(PredicterController* predicter, QObject* parent)
    : Radio(predicter, 300, false, parent) {
    modeOffsetHz = cat::kModeOffsetHz;
}

void FT847Radio::selectPortSettings(int baudRate) {
    settings = cat::yaesuPortSettings(baudRate);
}

void FT847Radio::initialize() {
    emit newCommand(cat::bytes(cat::yaesu::kModeDig));
}

void FT847Radio::setFrequency(long hz) {
    // Checked before encoding, because four BCD bytes hold just eight digits.
    if (hz >= kFrequencyLimitHz) {
        qWarning() << "Invalid frequency, it should be less than 500 MHz";
        return;
    }
    // In units of 10 Hz: 145800000 is sent as 14 58 00 00, then the opcode.
    emit newCommand(cat::bcdMostSignificantFirst(hz / 10, 4) + cat::yaesu::kOpcodeSetFrequency);
}

// Radio::start calls this ahead of initialize, which puts CAT on in the queue before the mode
// command.
void FT847Radio::turnOn() {
    emit newCommand(cat::bytes(cat::yaesu::kCatOn));
}

void FT847Radio::turnOff() {
    emit newCommand(cat::bytes(cat::yaesu::kCatOff));
}
