#pragma once

#include "tracking/station/SerialPortSettings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

// The link a radio or rotator talks through, whatever carries it: commands
// go out one at a time from a first-in first-out list at a fixed pace, and
// received text comes back line by line. The owner drives it only through
// its slots and learns of failures through sendCommandError, whose values
// are the serial port's error kinds for every transport.
class CommandPort : public QObject {
    Q_OBJECT

public:
    CommandPort(int commandIntervalMs, QObject* parent = nullptr);

    // The error's enumerator name, for the log.
    static const char* errorName(QSerialPort::SerialPortError error);

    // Lets a device (a radio, a rotator) drive the port through its
    // newCommand, changePortSettings, clearCommandList and closePortSignal
    // signals, and hears the port's failures in its serialPortError slot.
    template <typename Device> void attach(Device* device) {
        connect(device, &Device::newCommand, this, &CommandPort::newCommandSlot);
        connect(device, &Device::changePortSettings, this, &CommandPort::changePortSettings);
        connect(device, &Device::clearCommandList, this, &CommandPort::clearCommandList);
        connect(device, &Device::closePortSignal, this, &CommandPort::closePort);
        connect(this, &CommandPort::sendCommandError, device, &Device::serialPortError);
    }

public slots:
    // Queues a command; an idle port sends it one interval later.
    void newCommandSlot(QByteArray command);
    // Closes the link if open and opens it anew.
    virtual void changePortSettings(QString portName, SerialPortSettings settings) = 0;
    // Drops the commands not yet sent.
    void clearCommandList();
    // Drops the queue and closes the link.
    virtual void closePort() = 0;

signals:
    void sendCommandError(QSerialPort::SerialPortError error);
    // One received line, its line end included.
    void dataRead(QString data);

protected:
    virtual bool isOpen() const = 0;
    // Writes the whole command and gives the link's error state after it.
    virtual QSerialPort::SerialPortError writeCommand(const QByteArray& command) = 0;

    // For a link that opens some time after changePortSettings: sends what
    // waits.
    void resumeSending();
    // Splits received bytes into lines for dataRead.
    void receive(const QByteArray& bytes);
    void forgetPartialLine() { lineBuffer_.clear(); }

private:
    void sendNext();

    QTimer sendTimer_;
    const int commandIntervalMs_;
    QList<QByteArray> pendingCommands_;
    QByteArray lineBuffer_;
};
