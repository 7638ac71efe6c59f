#pragma once

#include "tracking/station/CommandPort.h"

#include <QTcpSocket>

// A command port on a Hamlib daemon (rigctld, rotctld) over TCP. The port
// name is "host:port", "host" (the default port) or empty (localhost); the
// serial settings do not apply. Every set command is answered "RPRT 0"; any
// other report code is an error, as are a refused connection and a
// connection the daemon ends. The port does not reconnect by itself: the
// owner reconnects by opening it again.
class HamlibPort : public CommandPort {
    Q_OBJECT

public:
    HamlibPort(int commandIntervalMs, quint16 defaultPort, QObject* parent = nullptr);

public slots:
    void changePortSettings(QString portName, SerialPortSettings settings) override;
    void closePort() override;

protected:
    bool isOpen() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
    QSerialPort::SerialPortError writeCommand(const QByteArray& command) override;

private:
    void socketError();
    void checkReply(const QString& line);

    QTcpSocket socket_;
    const quint16 defaultPort_;
    QString address_;
    bool everConnected_ = false;
};
