/*
 * Tunes with ASCII commands, one absolute frequency per step, after initialize has set the mode
 * and reset the clarifier.
 */
#include "tracking/station/FT991Radio.h"

#include "tracking/station/CatCommands.h"

FT991Radio::FT991Radio(PredicterController* predicter, QObject* parent)
    : Radio(predicter, 125, false, parent) {
    modeOffsetHz = cat::kModeOffsetHz;
}

void FT991Radio::selectPortSettings(int baudRate) {
    settings = cat::textRadioPortSettings(baudRate, QSerialPort::NoFlowControl);
}

void FT991Radio::initialize() {
    emit newCommand(QByteArray(cat::text::kFt991ModeData));
    emit newCommand(QByteArray(cat::text::kFt991ClarifierReset));
}

void FT991Radio::setFrequency(long hz) {
    // Nine digits reach 999999999 Hz; 437343500 goes out as "FA437343500;".
    emit newCommand(cat::setFrequencyText(hz, cat::text::kFt991FrequencyDigits));
}
