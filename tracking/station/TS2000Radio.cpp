/*
 * Adapts the Radio base to a set with text commands: initialize() sends the mode command, and each
 * setFrequency() call becomes one newCommand() with a fixed digit count.
 */
#include "tracking/station/TS2000Radio.h"

#include "tracking/station/CatCommands.h"

TS2000Radio::TS2000Radio(PredicterController* predicter, QObject* parent)
    : Radio(predicter, 125, false, parent) {
    modeOffsetHz = cat::kModeOffsetHz;
}

void TS2000Radio::selectPortSettings(int baudRate) {
    settings = cat::textRadioPortSettings(baudRate, QSerialPort::HardwareControl);
}

void TS2000Radio::initialize() {
    emit newCommand(QByteArray(cat::text::kTs2000ModeUsb));
}

void TS2000Radio::setFrequency(long hz) {
    emit newCommand(cat::setFrequencyText(hz, cat::text::kTs2000FrequencyDigits));
}
