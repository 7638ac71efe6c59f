/*
 * Opens, writes, reads and closes a QSerialPort for the CommandPort base. changePortSettings()
 * replaces whatever port was open, writeCommand() hands over one command and returns its error,
 * and incoming bytes go to receive(). Failures to open and the loss of the device are announced
 * through sendCommandError(). QSerialPort remembers its last error, so the steps here clear it
 * before they rely on it.
 */
#include "tracking/station/SerialPortHandler.h"

#include <QDebug>
#include <QFile>
#include <QSerialPortInfo>

#include <sys/stat.h>

SerialPortHandler::SerialPortHandler(int commandIntervalMs, bool readResponses, QObject* parent)
    : CommandPort(commandIntervalMs, parent), readResponses_(readResponses) {
    if (readResponses_)
        connect(&port_, &QSerialPort::readyRead, this, &SerialPortHandler::handleReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialPortHandler::portErrorOccurred);
}

bool SerialPortHandler::portExists(const QString& portName) {
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.portName() == portName || info.systemLocation() == portName)
            return true;
    }
    struct stat status;
    // stat() follows links, so a by-id link passes when its target is a character device; a plain
    // file does not.
    return ::stat(QFile::encodeName(portName).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

void SerialPortHandler::changePortSettings(QString portName, SerialPortSettings settings) {
    forgetPartialLine();
    if (port_.isOpen())
        port_.close();
    // An error left by the old port could otherwise be reported for the new one.
    port_.clearError();
    if (!portExists(portName)) {
        qWarning().noquote() << QStringLiteral("Serial port %1: no such device").arg(portName);
        emit sendCommandError(QSerialPort::DeviceNotFoundError);
        return;
    }
    port_.setPortName(portName);
    // Set while the port is closed, these values are applied by open().
    port_.setBaudRate(settings.baudRate, QSerialPort::AllDirections);
    port_.setParity(QSerialPort::Parity(settings.parity));
    port_.setStopBits(QSerialPort::StopBits(settings.stopBits));
    port_.setFlowControl(QSerialPort::FlowControl(settings.flowControl));
    if (!port_.open(readResponses_ ? QIODevice::ReadWrite : QIODevice::WriteOnly)) {
        reportOpenFailure();
        emit sendCommandError(port_.error());
        return;
    }
    // With hardware flow control RTS belongs to the driver and must not be set by hand.
    if (settings.flowControl != QSerialPort::HardwareControl) {
        port_.setRequestToSend(false);
        port_.setDataTerminalReady(false);
        if (port_.error() == QSerialPort::UnsupportedOperationError) {
            // A pseudo-terminal or a converter without modem control lines:
            // there is nothing to drive low.
            qInfo().noquote() << QStringLiteral("Serial port %1 has no RTS and DTR lines").arg(portName);
            port_.clearError();
        }
    }
    if (port_.error() != QSerialPort::NoError)
        emit sendCommandError(port_.error());
}

void SerialPortHandler::reportOpenFailure() {
    const QString name = port_.portName();
    if (port_.error() == QSerialPort::PermissionError) {
        qWarning().noquote() << QStringLiteral("Serial port %1: permission denied; the user should be in the "
                                               "\"dialout\" group")
                                    .arg(name);
    } else {
        qWarning().noquote()
            << QStringLiteral("Serial port %1 could not be opened: %2").arg(name, port_.errorString());
    }
}

QSerialPort::SerialPortError SerialPortHandler::writeCommand(const QByteArray& command) {
    // The error state is sticky; what is read after the write is this
    // write's own.
    port_.clearError();
    // write() only buffers the bytes, so the error returned tells of a refused write; a device
    // lost later comes in through portErrorOccurred().
    port_.write(command);
    return port_.error();
}

void SerialPortHandler::handleReadyRead() {
    receive(port_.readAll());
}

void SerialPortHandler::portErrorOccurred(QSerialPort::SerialPortError error) {
    // A failure to open is reported by changePortSettings(), and a write error is returned by
    // writeCommand().
    if (error != QSerialPort::ResourceError || !port_.isOpen())
        return;
    // The device went away (a dongle unplugged): report it once and close,
    // so that the send timer stops instead of failing every interval.
    qWarning().noquote()
        << QStringLiteral("Serial port %1 disappeared: %2").arg(port_.portName(), port_.errorString());
    clearCommandList();
    port_.close();
    port_.clearError();
    // Sent last, so that receivers find the port closed. The argument still holds the error that
    // clearError() has reset in the port.
    emit sendCommandError(error);
}

void SerialPortHandler::closePort() {
    clearCommandList();
    // clear() raises an error of its own on a closed port. On an open one it drops the bytes not
    // yet sent or read.
    if (port_.isOpen()) {
        port_.clear(QSerialPort::AllDirections);
        port_.close();
    }
    if (port_.error() != QSerialPort::NoError)
        qWarning() << "Error occurred during the closing of the serial port";
}
