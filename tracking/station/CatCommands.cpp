/*
 * Builds the command bytes and port settings that the radio models share. The functions keep no
 * state: hexadecimal constants, BCD digits and text are put together here, and each model emits
 * the result as a command.
 */
#include "tracking/station/CatCommands.h"

#include <QSerialPort>
#include <QString>

#include <algorithm>

namespace cat {

QByteArray bytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Takes 0 to 99: 43 gives 0x43. A larger number would spill into the high nibble.
char bcdByte(int twoDigits) {
    return char((twoDigits / 10) << 4 | twoDigits % 10);
}

// Each round peels off the two lowest digits: 145800000 in five bytes gives 00 00 80 45 01. Digits
// that do not fit in byteCount bytes are left out.
QByteArray bcdLeastSignificantFirst(long value, int byteCount) {
    QByteArray result;
    for (int i = 0; i < byteCount; ++i, value /= 100)
        result.append(bcdByte(int(value % 100)));
    return result;
}

QByteArray bcdMostSignificantFirst(long value, int byteCount) {
    QByteArray result = bcdLeastSignificantFirst(value, byteCount);
    std::reverse(result.begin(), result.end());
    return result;
}

int offeredBaudRate(int requestedBaud, std::initializer_list<int> offeredBaud, int fallbackBaud) {
    return std::find(offeredBaud.begin(), offeredBaud.end(), requestedBaud) != offeredBaud.end()
               ? requestedBaud
               : fallbackBaud;
}

SerialPortSettings yaesuPortSettings(int requestedBaud) {
    return {offeredBaudRate(requestedBaud, {4800, 9600, 19200}, 38400), QSerialPort::NoParity,
            QSerialPort::TwoStop, QSerialPort::NoFlowControl};
}

SerialPortSettings textRadioPortSettings(int requestedBaud, int flowControl) {
    const int baud = offeredBaudRate(requestedBaud, {4800, 9600, 19200}, 38400);
    return {baud, QSerialPort::NoParity, baud == 4800 ? QSerialPort::TwoStop : QSerialPort::OneStop,
            flowControl};
}

QByteArray setFrequencyText(long hz, int digits) {
    // digits is a minimum width, so 145800000 with 11 digits gives "FA00145800000;".
    return QString::fromLatin1(text::kSetFrequency).arg(hz, digits, 10, QLatin1Char('0')).toLocal8Bit();
}

} // namespace cat
