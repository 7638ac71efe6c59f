/*
 * Formats whole-degree positions as text commands for the rotator's controller and chooses its
 * serial settings; pacing and tracking are left to the Rotator base.
 */
#include "tracking/station/G5500Rotator.h"

#include <QSerialPort>

namespace {

constexpr int kCommandIntervalMs = 10;
// GS-232 "W": azimuth and elevation, each at least three digits.
constexpr char kSetPosition[] = "W%1 %2\r\n";
constexpr int kDigits = 3;

} // namespace

G5500Rotator::G5500Rotator(PredicterController* predicter, QObject* parent)
    : Rotator(predicter, kCommandIntervalMs, parent) {}

void G5500Rotator::setPosition(int az, int el) {
    // Zero padding keeps the columns fixed: azimuth 7 and elevation 45 give "W007 045" and the
    // line end.
    emit newCommand(QString::fromLatin1(kSetPosition)
                        .arg(az, kDigits, 10, QLatin1Char('0'))
                        .arg(el, kDigits, 10, QLatin1Char('0'))
                        .toLocal8Bit());
}

void G5500Rotator::selectPortSettings(int baudRate) {
    // Any other rate falls back to 9600 baud.
    const bool offered = baudRate == 1200 || baudRate == 2400 || baudRate == 4800;
    settings = {offered ? baudRate : 9600, QSerialPort::NoParity, QSerialPort::OneStop,
                QSerialPort::NoFlowControl};
}
