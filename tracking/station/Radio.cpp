/*
 * Turns tracking updates into switching and tuning calls on the model, whose commands reach the
 * port through signals. start opens the port and prepares the radio, trackingDataSlot then follows
 * the satellite, and stop leads to closePort after a delay. The started flag lets updates through
 * only between start and that close.
 */
#include "tracking/station/Radio.h"

#include "tracking/PredicterController.h"
#include "tracking/station/CommandPort.h"
#include "tracking/station/SerialPortHandler.h"

#include <QDebug>

namespace {

// The radio is on from this truncated elevation up.
constexpr int kOnFromElevationDeg = -5;
// Lets the last commands out before the port closes.
constexpr int kCloseDelayMs = 1000;

} // namespace

Radio::Radio(PredicterController* predicter, int commandIntervalMs, bool readResponses, QObject* parent)
    : Radio(predicter, new SerialPortHandler(commandIntervalMs, readResponses), parent) {}

Radio::Radio(PredicterController* predicter, CommandPort* port, QObject* parent)
    : QObject(parent), port_(port) {
    port->attach(this);
    connect(predicter, &PredicterController::trackingDataSignal, this, &Radio::trackingDataSlot);
    closeTimer_.setSingleShot(true);
    connect(&closeTimer_, &QTimer::timeout, this, &Radio::closePort);
    emit clearCommandList();
}

// Defined here, where CommandPort is a complete type, as the unique_ptr needs to delete it.
Radio::~Radio() = default;

long Radio::currentFrequency() const {
    return long(lastDownlinkHz) + offsetHz_ + modeOffsetHz;
}

void Radio::start(QString portName, int baudRate, long offsetHz, bool turnOnOff) {
    // A close still pending from the last stop would close the new port.
    closeTimer_.stop();
    emit clearCommandList();
    portName_ = portName;
    // Must come before changePortSettings, which sends the settings filled in here.
    selectPortSettings(baudRate);
    turnOnOff_ = turnOnOff;
    // Lies below any real elevation, so a first update at -5 degrees or higher counts as a rise
    // and turns the radio on, while a first one below does not turn it off.
    lastElevation = -181;
    offsetHz_ = offsetHz;
    lastDownlinkHz = baseFrequencyHz_;
    emit currentFrequencyChanged();
    emit changePortSettings(portName_, settings);
    // Prepared and left off until the satellite comes up.
    if (turnOnOff_)
        turnOn();
    initialize();
    if (turnOnOff_)
        turnOff();
    started = true;
}

void Radio::setOffset(int offset) {
    if (offset == offsetHz_)
        return;
    // Sends nothing itself; the radio follows at the next tracking update that tunes it.
    offsetHz_ = offset;
    emit currentFrequencyChanged();
}

void Radio::stop() {
    if (turnOnOff_)
        turnOff();
    // Errors repeated while the port is closing must not put the close off.
    if (!closeTimer_.isActive())
        closeTimer_.start(kCloseDelayMs);
}

void Radio::closePort() {
    emit closePortSignal();
    started = false;
}

void Radio::sendCustomCommand(QByteArray command) {
    emit newCommand(command);
}

void Radio::serialPortError(QSerialPort::SerialPortError error) {
    qWarning() << "Serial port error:" << CommandPort::errorName(error);
    // Closes through the same delayed path as a normal stop.
    stop();
    emit serialPortErrorSignal();
}

// Used by the next start; a running session keeps tuning to the downlink in the tracking data.
void Radio::newBaseFrequency(unsigned long frequencyHz) {
    baseFrequencyHz_ = quint32(frequencyHz);
}

void Radio::trackingDataSlot(double, double elevation, double downlink_freq, double, double, QString,
                             QString) {
    if (!started)
        return;
    lastDownlinkHz = downlink_freq;
    emit currentFrequencyChanged();
    // Truncation puts -5.9 at -5, still on, and -6.0 at -6, off.
    const int elevationDeg = int(elevation);
    if (elevationDeg != lastElevation) {
        // Switches only when the limit is crossed: -6 to -5 turns on, -5 to -6 turns off, -5 to -4
        // does neither.
        if (elevationDeg < kOnFromElevationDeg && lastElevation >= kOnFromElevationDeg)
            turnOff();
        else if (elevationDeg >= kOnFromElevationDeg && lastElevation < kOnFromElevationDeg)
            turnOn();
        lastElevation = elevationDeg;
    }
    // Comes after the switching, so on a rise the tuning command is queued behind those of turnOn.
    // A downlink of 437345000 with no user offset and a dial offset of -1500 tunes to 437343500.
    if (elevationDeg >= kOnFromElevationDeg)
        setFrequency(long(downlink_freq + offsetHz_ + modeOffsetHz));
}
