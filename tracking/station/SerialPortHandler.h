#pragma once

#include "tracking/station/CommandPort.h"

#include <QSerialPort>

// A command port on a serial device, named by its path (/dev/ttyUSB0,
// /dev/serial/by-id/...) or by the short name the system lists (ttyUSB0).
// With readResponses the port is also read and its text delivered line by
// line. A device that disappears while open is reported once and the port
// closed.
class SerialPortHandler : public CommandPort {
    Q_OBJECT

public:
    SerialPortHandler(int commandIntervalMs, bool readResponses, QObject* parent = nullptr);

public slots:
    void changePortSettings(QString portName, SerialPortSettings settings) override;
    void closePort() override;

protected:
    bool isOpen() const override { return port_.isOpen(); }
    QSerialPort::SerialPortError writeCommand(const QByteArray& command) override;

private slots:
    void handleReadyRead();

private:
    void portErrorOccurred(QSerialPort::SerialPortError error);
    // Listed by the system, or a character device (a pseudo-terminal, a
    // by-id link) that the list leaves out.
    static bool portExists(const QString& portName);
    void reportOpenFailure();

    QSerialPort port_;
    const bool readResponses_;
};
