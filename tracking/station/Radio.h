#pragma once

#include "tracking/station/SerialPortSettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <memory>

class CommandPort;
class PredicterController;

// A radio tuned over a command port. It follows the tracking data: below
// -5 degrees (elevation truncated toward zero) the radio is off, from -5
// degrees up it is on and tuned every second to the Doppler-corrected
// downlink plus the user's offset and the dial's offset from the signal in
// the receive mode. A model only translates tuning, mode selection and
// switching into its own commands.
class Radio : public QObject {
    Q_OBJECT
    Q_PROPERTY(long currentFrequency READ currentFrequency NOTIFY currentFrequencyChanged)

public:
    // On a serial port with the model's pacing.
    Radio(PredicterController* predicter, int commandIntervalMs, bool readResponses,
          QObject* parent = nullptr);
    ~Radio() override;

    Q_INVOKABLE void start(QString portName, int baudRate, long offsetHz, bool turnOnOff = true);
    Q_INVOKABLE void setOffset(int offset);
    // Switches the radio off and closes the port one second later, so that
    // the last commands reach the radio.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void sendCustomCommand(QByteArray command);

    // The dial frequency the radio is asked for.
    long currentFrequency() const;

signals:
    void newCommand(QByteArray command);
    void changePortSettings(QString portName_prv, SerialPortSettings settings);
    void clearCommandList();
    void closePortSignal();
    void serialPortErrorSignal();
    void currentFrequencyChanged();

public slots:
    void serialPortError(QSerialPort::SerialPortError error);
    void trackingDataSlot(double azimuth, double elevation, double downlink_freq, double uplink_freq,
                          double doppler100, QString nextAOSQS, QString nextLOSQS);
    void newBaseFrequency(unsigned long frequencyHz);

protected:
    // On another transport (a network daemon); the radio owns the port.
    Radio(PredicterController* predicter, CommandPort* port, QObject* parent);

    virtual void setFrequency(long hz) = 0;
    virtual void selectPortSettings(int baudRate) = 0;
    virtual void initialize() = 0;
    virtual void turnOff() = 0;
    virtual void turnOn() = 0;

    // For a model that reads what the device sends.
    CommandPort& port() const { return *port_; }
    long offsetHz() const { return offsetHz_; }
    long baseFrequencyHz() const { return long(baseFrequencyHz_); }
    bool turnOnOff() const { return turnOnOff_; }
    // The frequency a model tunes to when it is prepared, before tracking
    // data arrives.
    long preparedFrequencyHz() const { return baseFrequencyHz() + offsetHz_ + modeOffsetHz; }

    SerialPortSettings settings;
    // Offset of the dial from the signal in the receive mode.
    int modeOffsetHz = 0;

private:
    void closePort();

    std::unique_ptr<CommandPort> port_;
    QTimer closeTimer_;
    QString portName_;
    bool started = false;
    long offsetHz_ = 0;
    bool turnOnOff_ = true;
    int lastElevation = -181;
    quint32 baseFrequencyHz_ = 437345000;
    double lastDownlinkHz = 437345000.0;
};
