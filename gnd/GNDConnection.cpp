/*
 * Links the ground-station server's TCP socket with the rest of the program in both directions.
 * Received text is cut into lines, and a frame line whose length fits the current packet length
 * goes out as decodablePacket; a bad length puts rate and packet length back to the sync values.
 * Uplink commands pass from queueUplink through acceptUplink into the queue. They leave it only
 * after startSendingCommands, when the send timer calls sendDueCommand, one transmission per tick,
 * until the queue is empty, the stop timer fires or the connection is found closed.
 */
#include "gnd/GNDConnection.h"

#include "gnd/GndLinkProtocol.h"
#include "gnd/UplinkCommand.h"

#include <QMetaEnum>
#include <QTcpSocket>

namespace {

const QString kSource = QStringLiteral("GNDConnection");
constexpr uint32_t kSyncRateBps = 1250;
constexpr uint32_t kSyncPacketBytes = 70;
// Uplink records are 22 bytes; custom frames are padded to 64.
constexpr int kRecordFrameBytes = 22;
const char* const kUplinkDisabled = "You can not send commands without having UPLINK_ENABLED";

} // namespace

GNDConnection::GNDConnection(QObject* parent) : QObject(parent), m_socket(new QTcpSocket(this)) {
    connect(m_socket, &QTcpSocket::connected, this, &GNDConnection::connectedToServer);
    connect(m_socket, &QTcpSocket::disconnected, this, &GNDConnection::disconnectedFromServer);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &GNDConnection::bytesWritten);
    connect(m_socket, &QTcpSocket::readyRead, this, &GNDConnection::readyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &GNDConnection::error);
    connect(m_socket, &QTcpSocket::stateChanged, this, &GNDConnection::isConnectedChanged);
    // The stop timer fires once per sending session, while the send timer repeats.
    m_stopTimer.setSingleShot(true);
    connect(&m_sendTimer, &QTimer::timeout, this, &GNDConnection::sendDueCommand);
    connect(&m_stopTimer, &QTimer::timeout, this, &GNDConnection::stopSending);
}

GNDConnection::~GNDConnection() {
    // Cuts the signals first, so that closing the socket can't call slots of an object that is
    // being destroyed.
    m_socket->disconnect(this);
    m_socket->disconnectFromHost();
}

bool GNDConnection::isConnected() const {
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

QStringList GNDConnection::commands() const {
    QStringList numbered;
    for (const QString& line : m_queue.displayLines()) {
        // The line is added with + and not through arg, so a percent sign in a description stays
        // as it is.
        numbered << QStringLiteral("%1. ").arg(numbered.size() + 1) + line;
    }
    return numbered;
}

void GNDConnection::connectToServer(const QString& ipAddress, ushort port) {
    qInfo() << "Connecting to the server";
    m_socket->connectToHost(ipAddress, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void GNDConnection::disconnectFromServer() {
    m_socket->disconnectFromHost();
}

void GNDConnection::connectedToServer() {
    qInfo() << "Successfully connected to the server";
    // Values set while offline were only stored and signalled, so both are sent to the server now.
    setDatarate(m_dataRateBps);
    setPacketLength(m_packetLengthBytes);
}

void GNDConnection::disconnectedFromServer() {
    qInfo() << "Disconnected from the server";
}

void GNDConnection::bytesWritten(qint64 bytes) {
    qInfo() << bytes << "bytes written";
}

void GNDConnection::readyRead() {
    // A line may arrive split over several reads; its unfinished part stays in the buffer until
    // the rest comes.
    const QStringList lines = m_receiveBuffer.append(m_socket->readAll());
    for (const QString& line : lines) {
        if (!line.isEmpty() && !gndlink::isStatusLine(line)) {
            processFrameLine(line);
        }
    }
    if (!m_receiveBuffer.pending().isEmpty()) {
        qInfo() << "could not yet process" << m_receiveBuffer.pending();
    }
}

void GNDConnection::processFrameLine(const QString& line) {
    const QDateTime arrival = QDateTime::currentDateTimeUtc();
    const gndlink::FrameLine frame = gndlink::parseFrameLine(line);
    const int length = frame.frameText.size();
    // Frames arrive as hex text with two characters per byte. With a packet length of 70, 140
    // characters are accepted, 138 are dropped without a message, and 139 or 142 cause a return to
    // sync mode.
    const int expected = 2 * static_cast<int>(m_packetLengthBytes);
    if (length % 2 != 0) {
        qWarning() << "Invalid message length, should be an even number, but is:" << length;
        resetToSyncMode();
    } else if (length == expected) {
        emit decodablePacket(arrival, kSource, frame.frameText, frame.rssi);
    } else if (length > expected) {
        qWarning() << "Wrong message length (" << length << ") for packet: " << frame.frameText
                   << "expected:" << expected;
        resetToSyncMode();
    }
}

void GNDConnection::resetToSyncMode() {
    setDatarate(kSyncRateBps);
    setPacketLength(kSyncPacketBytes);
}

void GNDConnection::error(QAbstractSocket::SocketError socketError) {
    qWarning().noquote() << "Connection error:"
                         << QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(socketError);
}

void GNDConnection::setDatarate(uint datarateBPS) {
    m_dataRateBps = datarateBPS;
    emit newDatarate(datarateBPS);
    // The value is kept and signalled even without a connection; connectedToServer sends it later.
    if (!isConnected()) {
        return;
    }
    const auto message = gndlink::dataRateMessage(datarateBPS);
    if (!message) {
        qWarning() << "Invalid TXDR in SETCOM/FileDownloadRequest - did not send new TXDR to ground station!";
        return;
    }
    m_socket->write(*message);
    qInfo().noquote() << QStringLiteral("Sent new datarate: %1").arg(datarateBPS);
}

void GNDConnection::setPacketLength(uint packetLength) {
    m_packetLengthBytes = packetLength;
    emit newPacketLength(packetLength);
    if (!isConnected()) {
        return;
    }
    m_socket->write(gndlink::packetLengthMessage(packetLength));
    qInfo().noquote() << QStringLiteral("Sent new packet length to GND:%1").arg(packetLength);
}

void GNDConnection::changeSatellite(SatelliteChanger::Satellites satellite) {
    m_satellite = satellite;
    // The next command taken from the queue then goes out with ID 1.
    m_queue.resetUplinkId(0);
}

void GNDConnection::queueUplink(uint repeat, qulonglong sendTimestamp, const QVariant& command) {
    if (command.isNull() || !command.isValid()) {
        qWarning() << "invalid command";
        return;
    }
    // The timestamp counts seconds since 1970. A value of 0 lies in the past, so the command sorts
    // ahead of those with later times and is due at once.
    const QDateTime sendTime =
        QDateTime::fromSecsSinceEpoch(static_cast<qint64>(sendTimestamp), Qt::LocalTime);
    const UplinkCommand uplink = UplinkCommand::fromVariant(command);
    // An empty frame is how fromVariant reports a command it doesn't know.
    if (uplink.frame.isEmpty()) {
        qWarning() << "unknown command";
        return;
    }
    if (uplink.frame.size() != kRecordFrameBytes && uplink.frame.size() != UplinkCommand::customFrameBytes) {
        qWarning() << "invalid command length";
        return;
    }
    // Frames that carry a key are not printed, which keeps the key out of the log.
    if (!uplink.carriesKey) {
        qWarning() << QString::fromLatin1(uplink.frame.toHex(' '));
    }
    acceptUplink(repeat, uplink.frame, uplink.description, sendTime);
}

void GNDConnection::acceptUplink(uint repeat, const QByteArray& frame, const QString& description,
                                 const QDateTime& sendTime) {
    if (!uplinkEnabled) {
        qWarning() << kUplinkDisabled;
        return;
    }
    m_queue.insertCommand(repeat, frame, description, sendTime);
    emit commandListChanged();
}

void GNDConnection::clearCommandQueue() {
    m_queue.clear();
    emit commandListChanged();
}

void GNDConnection::newCommandIdSlot(uint16_t newId) {
    m_queue.resetUplinkId(newId);
}

void GNDConnection::startSendingCommands(unsigned long startDelayMs, uint timeBetweenMs,
                                         unsigned long stopAfterMilliseconds) {
    if (!uplinkEnabled) {
        return;
    }
    m_timeBetweenMs = static_cast<int>(timeBetweenMs);
    // The first interval is the start delay. The stop time also counts from this call, so it
    // includes that delay: with 2000, 500 and 10000 ms, ticks come at 2000, 2500 and so on until
    // 10000.
    m_sendTimer.start(static_cast<int>(startDelayMs));
    m_stopTimer.start(static_cast<int>(stopAfterMilliseconds));
}

void GNDConnection::sendDueCommand() {
    // The first tick ends the start delay; from then on the timer keeps the pace.
    if (m_sendTimer.interval() != m_timeBetweenMs) {
        // Changing the interval of a running timer restarts it, so the next tick comes one full
        // pace later.
        m_sendTimer.setInterval(m_timeBetweenMs);
    }
    // Commands queued after this stop wait until startSendingCommands is called again.
    if (m_queue.isEmpty()) {
        stopSending();
        return;
    }
    // Checked before takeDue, which would otherwise remove a transmission that can't be sent.
    if (!isConnected()) {
        stopSending();
        qWarning() << "Could not send command because the socket is not connected";
        return;
    }
    const DueCommand due = m_queue.takeDue(QDateTime::currentDateTimeUtc());
    // No frame means the first command's time hasn't come; the timer runs on and the next tick
    // asks again.
    if (!due.frame.isEmpty()) {
        sendUplink(due.uplinkId, due.frame, due.description);
        emit commandListChanged();
    }
}

void GNDConnection::stopSending() {
    m_sendTimer.stop();
    m_stopTimer.stop();
}

void GNDConnection::sendUplink(uint16_t uplinkId, const QByteArray& frame, const QString& description) {
    if (!uplinkEnabled) {
        qWarning() << kUplinkDisabled;
        return;
    }
    m_socket->write(gndlink::uplinkMessage(frame, uplinkId));
    qInfo().noquote()
        << QStringLiteral("Sent command \"%1\" with uplink ID %2").arg(description).arg(uplinkId);
    // Tells that the message was handed to the socket, not that the satellite received it. The
    // arguments match the slot CommandTracker::newCommandSent.
    emit newCommandSent(uplinkId, description, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
}
