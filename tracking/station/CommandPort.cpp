#include "tracking/station/CommandPort.h"

#include <QDebug>
#include <QMetaEnum>

CommandPort::CommandPort(int commandIntervalMs, QObject* parent)
    : QObject(parent), commandIntervalMs_(commandIntervalMs) {
    qRegisterMetaType<SerialPortSettings>("SerialPortSettings");
    qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");
    connect(&sendTimer_, &QTimer::timeout, this, &CommandPort::sendNext);
    // The first tick finds nothing to send and stops the timer.
    sendTimer_.start(commandIntervalMs_);
}

void CommandPort::newCommandSlot(QByteArray command) {
    pendingCommands_.append(command);
    if (!sendTimer_.isActive())
        sendTimer_.start(commandIntervalMs_);
}

void CommandPort::clearCommandList() {
    pendingCommands_.clear();
}

void CommandPort::resumeSending() {
    if (!pendingCommands_.isEmpty() && !sendTimer_.isActive())
        sendTimer_.start(commandIntervalMs_);
}

void CommandPort::sendNext() {
    if (!isOpen() || pendingCommands_.isEmpty()) {
        sendTimer_.stop();
        return;
    }
    const QByteArray command = pendingCommands_.first();
    const QSerialPort::SerialPortError error = writeCommand(command);
    if (!isOpen()) {
        // The link went away during the write and has reported it.
        sendTimer_.stop();
        return;
    }
    if (error == QSerialPort::NoError) {
        qInfo() << "command sent without error:" << command;
        pendingCommands_.removeFirst();
    } else {
        // Stays at the head of the list and is written again on the next tick.
        qInfo() << "error:" << errorName(error) << "when sending:" << command;
    }
    if (pendingCommands_.isEmpty())
        sendTimer_.stop();
    if (error != QSerialPort::NoError)
        emit sendCommandError(error);
}

void CommandPort::receive(const QByteArray& bytes) {
    lineBuffer_.append(bytes);
    for (int end = lineBuffer_.indexOf('\n'); end >= 0; end = lineBuffer_.indexOf('\n')) {
        const QByteArray line = lineBuffer_.left(end + 1);
        lineBuffer_.remove(0, end + 1);
        // A NUL byte ends the text.
        emit dataRead(
            QString::fromLatin1(line.constData(), int(qstrnlen(line.constData(), uint(line.size())))));
    }
}

const char* CommandPort::errorName(QSerialPort::SerialPortError error) {
    return QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error);
}
