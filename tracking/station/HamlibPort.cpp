/*
 * Carries the command queue over a TCP socket and turns socket failures and daemon replies into
 * serial port error kinds. Opening is asynchronous: changePortSettings only starts the connection,
 * and the connected handler releases the waiting commands. Received lines come back through
 * dataRead to checkReply.
 */
#include "tracking/station/HamlibPort.h"

#include <QDebug>

namespace {

constexpr char kDefaultHost[] = "localhost";
// A daemon's answer to a set command: "RPRT 0" on success, a negative
// Hamlib error code otherwise.
constexpr char kReportPrefix[] = "RPRT ";

} // namespace

HamlibPort::HamlibPort(int commandIntervalMs, quint16 defaultPort, QObject* parent)
    : CommandPort(commandIntervalMs, parent), defaultPort_(defaultPort) {
    // The send timer stops when it ticks on a link that is not open, so commands queued while
    // connecting would otherwise wait for the next newCommandSlot.
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        everConnected_ = true;
        resumeSending();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { receive(socket_.readAll()); });
    connect(&socket_, &QTcpSocket::errorOccurred, this, &HamlibPort::socketError);
    connect(this, &CommandPort::dataRead, this, &HamlibPort::checkReply);
}

void HamlibPort::changePortSettings(QString portName, SerialPortSettings) {
    // Half a reply from the old connection would otherwise be joined to the first line of the new
    // one.
    forgetPartialLine();
    socket_.abort();
    // Reset for each address, so a failure before connecting is reported as OpenError even if an
    // earlier connection succeeded.
    everConnected_ = false;
    const int colon = portName.lastIndexOf(':');
    const QString host = colon >= 0 ? portName.left(colon) : portName;
    bool validPort = true;
    // "shack:4600" gives port 4600, "shack" the default port, and ":4600" port 4600 on localhost.
    // Text that is no number up to 65535 clears validPort.
    const quint16 port = colon >= 0 ? portName.mid(colon + 1).toUShort(&validPort) : defaultPort_;
    address_ = QStringLiteral("%1:%2").arg(host.isEmpty() ? kDefaultHost : host).arg(port);
    if (!validPort || port == 0) {
        qWarning().noquote() << QStringLiteral("Hamlib daemon address %1: no such port").arg(portName);
        emit sendCommandError(QSerialPort::DeviceNotFoundError);
        return;
    }
    socket_.connectToHost(host.isEmpty() ? kDefaultHost : host, port);
}

void HamlibPort::closePort() {
    clearCommandList();
    socket_.abort();
}

// NoError means the socket has accepted all the bytes for sending; a refusal by the daemon arrives
// later, through checkReply.
QSerialPort::SerialPortError HamlibPort::writeCommand(const QByteArray& command) {
    return socket_.write(command) == command.size() ? QSerialPort::NoError : QSerialPort::WriteError;
}

void HamlibPort::socketError() {
    qWarning().noquote() << QStringLiteral("Hamlib daemon at %1: %2").arg(address_, socket_.errorString());
    // Emptied so that commands meant for the lost connection do not go out on the next one.
    clearCommandList();
    socket_.abort();
    // A daemon that goes away is reported as an unplugged device, one that
    // never answered as a port that cannot be opened.
    emit sendCommandError(everConnected_ ? QSerialPort::ResourceError : QSerialPort::OpenError);
}

void HamlibPort::checkReply(const QString& line) {
    const QString reply = line.trimmed();
    if (!reply.startsWith(QLatin1String(kReportPrefix))) {
        qInfo().noquote() << QStringLiteral("Hamlib daemon at %1 answered: %2").arg(address_, reply);
        return;
    }
    // sizeof counts the closing NUL, so one is taken off to skip just the prefix: "RPRT -1" yields
    // -1.
    if (reply.mid(int(sizeof kReportPrefix) - 1).toInt() == 0)
        return;
    qWarning().noquote() << QStringLiteral("Hamlib daemon at %1 refused a command: %2").arg(address_, reply);
    emit sendCommandError(QSerialPort::WriteError);
}
