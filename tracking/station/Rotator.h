#pragma once

#include "tracking/station/SerialPortSettings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <memory>

class CommandPort;
class PredicterController;

// An azimuth/elevation rotator steered by the tracking data. Between passes
// it waits (parked, if asked); from 180 s before the next pass it points at
// the horizon below the satellite, follows the pass, and once the satellite
// has sunk below -2 degrees parks and waits for the next one. A rotator
// that tilts its elevation through 180 degrees works a pass flipped
// (azimuth + 180, elevation 180 - el) when the pass would otherwise cross
// the azimuth's mechanical stop.
class Rotator : public QObject {
    Q_OBJECT

public:
    // On a serial port with the model's pacing.
    Rotator(PredicterController* predicter, int commandIntervalMs, QObject* parent = nullptr);
    ~Rotator() override;

    Q_INVOKABLE void start(QString portName, int baudRate, uint parkingAz, uint parkingEl, int stoppingPosAz,
                           bool canElev180, bool shouldPark);
    // Parks (if asked) and closes the port one second later, so that the
    // park command reaches the controller.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void sendCustomCommand(QByteArray command);

    // Whether a pass with these rounded azimuths crosses the stop. A step
    // of more than 180 degrees is the track jumping across north; it
    // crosses only the stops beyond its two ends.
    static bool passCrossesStop(const QList<uint>& azimuthsDeg, int stopAzDeg);

signals:
    void newCommand(QByteArray command);
    void changePortSettings(QString portName_prv, SerialPortSettings settings);
    void clearCommandList();
    void closePortSignal();
    void serialPortErrorSignal();
    void nextPassDataRequestSignal();

public slots:
    void serialPortError(QSerialPort::SerialPortError error);
    void trackingDataSlot(double azimuth, double elevation, double downlink_freq, double uplink_freq,
                          double doppler100, QString nextAOSQS, QString nextLOSQS);
    void nextPassDataSlot(QList<uint> nextPassAzimuths, long nextPassTimestamp);

protected:
    // On another transport (a network daemon); the rotator owns the port.
    Rotator(PredicterController* predicter, CommandPort* port, QObject* parent);

    virtual void setPosition(int az, int el) = 0;
    virtual void selectPortSettings(int baudRate) = 0;
    virtual void initialize() = 0;
    virtual void park();

    SerialPortSettings settings;

private:
    void follow(int elevationDeg, int azimuthDeg);

    std::unique_ptr<CommandPort> port_;
    QTimer passTimer;
    QTimer closeTimer_;
    QString portName_;
    bool passImminent = false;
    bool started = false;
    uint parkingAz = 0;
    uint parkingEl = 0;
    int stoppingPosAz = -1;
    bool shouldPark = false;
    bool canElev180 = false;
    bool flipMode = false;
    bool following = false;
    int lastElevation = -181;
    int lastAzimuth = -361;
};
