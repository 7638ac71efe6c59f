#pragma once

#include <QMetaType>

// How a serial port is set up; the values are those of QSerialPort's
// enumerations. Data bits stay at the port's default of eight.
struct SerialPortSettings {
    int baudRate = 9600;
    int parity = 0;      // QSerialPort::Parity, 0 = none
    int stopBits = 1;    // QSerialPort::StopBits, 1 = one, 2 = two
    int flowControl = 0; // QSerialPort::FlowControl, 0 = none, 1 = RTS/CTS, 2 = XON/XOFF
};

Q_DECLARE_METATYPE(SerialPortSettings)
