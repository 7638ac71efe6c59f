/*
 * Turns the predicter's position samples into pointing commands, one pass at a time. start()
 * resets the pass state, has the port opened and asks for the next pass; the answer decides
 * whether to flip and arms a timer. Samples move nothing until the satellite has risen far enough
 * or the timer has fired. From then on follow() commands the antenna and, at the end of the pass,
 * asks for the next one.
 */
#include "tracking/station/Rotator.h"

#include "tracking/PredicterController.h"
#include "tracking/station/CommandPort.h"
#include "tracking/station/SerialPortHandler.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <cstdlib>

namespace {

// The antenna is pointed at the horizon this long before the next pass.
constexpr long kPrepositionSeconds = 180;
// A satellite at or above this rounded elevation is followed.
constexpr int kFollowFromElevationDeg = -5;
// Below this rounded elevation a sinking satellite ends the pass.
constexpr int kPassEndElevationDeg = -2;
// Lets the park command out before the port closes.
constexpr int kCloseDelayMs = 1000;

} // namespace

Rotator::Rotator(PredicterController* predicter, int commandIntervalMs, QObject* parent)
    : Rotator(predicter, new SerialPortHandler(commandIntervalMs, false), parent) {}

Rotator::Rotator(PredicterController* predicter, CommandPort* port, QObject* parent)
    : QObject(parent), port_(port) {
    port->attach(this);
    // The timer only raises a flag; the antenna moves with the next tracking sample, which carries
    // the position.
    connect(&passTimer, &QTimer::timeout, this, [this] { passImminent = true; });
    connect(this, &Rotator::nextPassDataRequestSignal, predicter, &PredicterController::requestNextPass);
    connect(predicter, &PredicterController::nextPassSignal, this, &Rotator::nextPassDataSlot);
    connect(predicter, &PredicterController::trackingDataSignal, this, &Rotator::trackingDataSlot);
    closeTimer_.setSingleShot(true);
    connect(&closeTimer_, &QTimer::timeout, this, &Rotator::closePortSignal);
}

// Defined here because unique_ptr needs the complete CommandPort to delete it.
Rotator::~Rotator() = default;

void Rotator::start(QString portName, int baudRate, uint parkingAz_, uint parkingEl_, int stoppingPosAz_,
                    bool canElev180_, bool shouldPark_) {
    // A close still pending from the last stop would close the new port.
    closeTimer_.stop();
    emit clearCommandList();
    portName_ = portName;
    selectPortSettings(baudRate);
    flipMode = false;
    following = false;
    parkingAz = parkingAz_;
    parkingEl = parkingEl_;
    canElev180 = canElev180_;
    // A stop of -1 switches flipping off in nextPassDataSlot().
    stoppingPosAz = canElev180 ? stoppingPosAz_ : -1;
    shouldPark = shouldPark_;
    passTimer.stop();
    passImminent = false;
    // Below every real angle, so the first sample counts as rising and is not taken for a repeat.
    lastElevation = -181;
    lastAzimuth = -361;
    emit changePortSettings(portName_, settings);
    if (shouldPark)
        park();
    initialize();
    started = true;
    emit nextPassDataRequestSignal();
}

void Rotator::stop() {
    if (shouldPark)
        park();
    // Errors repeated while the port is closing must not put the close off.
    if (!closeTimer_.isActive())
        closeTimer_.start(kCloseDelayMs);
    // From here tracking samples are ignored and cannot move the antenna away from its parking
    // position.
    started = false;
    following = false;
    passTimer.stop();
    passImminent = false;
}

void Rotator::sendCustomCommand(QByteArray command) {
    emit newCommand(command);
}

void Rotator::park() {
    setPosition(int(parkingAz), int(parkingEl));
}

void Rotator::serialPortError(QSerialPort::SerialPortError error) {
    qWarning() << "Serial port error:" << CommandPort::errorName(error);
    stop();
    emit serialPortErrorSignal();
}

bool Rotator::passCrossesStop(const QList<uint>& azimuthsDeg, int stopAzDeg) {
    if (azimuthsDeg.isEmpty())
        return false;
    // Covers a list of one azimuth, for which the loop does not run.
    if (int(azimuthsDeg.first()) == stopAzDeg)
        return true;
    for (int i = 1; i < azimuthsDeg.size(); ++i) {
        const int low = int(std::min(azimuthsDeg.at(i - 1), azimuthsDeg.at(i)));
        const int high = int(std::max(azimuthsDeg.at(i - 1), azimuthsDeg.at(i)));
        // A step from 350 to 10 differs by 340, so it went through north: a stop at 355 or 5 is
        // crossed, one at 180 is not. From 170 to 190 a stop at 180 lies between the ends and is
        // crossed.
        const bool acrossNorth = high - low > 180;
        if (acrossNorth ? (stopAzDeg >= high || stopAzDeg <= low) : (low <= stopAzDeg && stopAzDeg <= high))
            return true;
    }
    return false;
}

void Rotator::nextPassDataSlot(QList<uint> nextPassAzimuths, long nextPassTimestamp) {
    flipMode = stoppingPosAz >= 0 && passCrossesStop(nextPassAzimuths, stoppingPosAz);
    const long secondsToPass = nextPassTimestamp - long(QDateTime::currentSecsSinceEpoch());
    // A pass that has already begun gives a negative value and counts as imminent. With 600 s to
    // go the timer runs for 420 s.
    if (secondsToPass < kPrepositionSeconds) {
        passTimer.stop();
        passImminent = true;
    } else {
        passTimer.start(int((secondsToPass - kPrepositionSeconds) * 1000));
    }
}

void Rotator::trackingDataSlot(double azimuth, double elevation, double, double, double, QString, QString) {
    if (!started)
        return;
    const int elevationDeg = int(elevation + 0.5);
    const int azimuthDeg = int(azimuth + 0.5);
    // Only a satellite that is not sinking starts a pass: one that has just
    // ended its pass below -2 degrees passes -5 on its way down.
    if (!following && elevationDeg >= kFollowFromElevationDeg && elevationDeg >= lastElevation) {
        following = true;
        passTimer.stop();
        passImminent = false;
    } else if (passImminent) {
        following = true;
        passImminent = false;
        // Makes follow() see a rising satellite. Otherwise a sample going from -9 to -10 degrees
        // would end the pass before it began.
        lastElevation = -181;
    }
    if (following)
        follow(elevationDeg, azimuthDeg);
    // Stored last, because follow() compares the new sample with the previous one.
    lastElevation = elevationDeg;
    lastAzimuth = azimuthDeg;
}

void Rotator::follow(int elevationDeg, int azimuthDeg) {
    // The end is judged by the previous sample: from -1 to -3 the pass goes on, from -3 to -4 it
    // ends. A rising satellite does not end it, however low.
    const bool passGoesOn = lastElevation >= kPassEndElevationDeg || elevationDeg >= lastElevation;
    if (!passGoesOn) {
        following = false;
        if (shouldPark)
            park();
        emit nextPassDataRequestSignal();
        return;
    }
    if (elevationDeg == lastElevation && azimuthDeg == lastAzimuth)
        return;
    // Below the horizon the antenna waits at elevation 0. Flipped, azimuth 270 and elevation 30
    // become 90 and 150, the same direction reached over the top.
    const int el = std::max(elevationDeg, 0);
    if (flipMode)
        setPosition((azimuthDeg + 180) % 360, 180 - el);
    else
        setPosition(azimuthDeg, el);
}
