/*
 * Frames tuning and mode commands as CI-V messages: a fixed head, the data and an end byte.
 */
#include "tracking/station/ICOMRadio.h"

#include "tracking/station/CatCommands.h"

ICOMRadio::ICOMRadio(PredicterController* predicter, QObject* parent) : Radio(predicter, 300, false, parent) {
    modeOffsetHz = cat::kModeOffsetHz;
}

void ICOMRadio::selectPortSettings(int baudRate) {
    // 4800 and 9600 baud are kept; any other request becomes 19200.
    settings = {cat::offeredBaudRate(baudRate, {4800, 9600}, 19200), QSerialPort::NoParity,
                QSerialPort::OneStop, QSerialPort::NoFlowControl};
}

void ICOMRadio::initialize() {
    emit newCommand(cat::bytes(cat::icom::kSetModeUsb));
}

// 437343500 is sent as 00 35 34 37 04 between head and end.
void ICOMRadio::setFrequency(long hz) {
    // Ten decimal digits, the lowest two first.
    emit newCommand(cat::bytes(cat::icom::kSetFrequencyHead) + cat::bcdLeastSignificantFirst(hz, 5) +
                    cat::bytes(cat::icom::kEnd));
}
