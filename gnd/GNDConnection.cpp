#include "gnd/GNDConnection.h"

#include "gnd/GndLinkProtocol.h"

#include <QMetaEnum>
#include <QTcpSocket>

namespace {

const QString kSource = QStringLiteral("GNDConnection");
constexpr uint32_t kSyncRateBps = 1250;
constexpr uint32_t kSyncPacketBytes = 70;

} // namespace

GNDConnection::GNDConnection(QObject* parent) : QObject(parent), m_socket(new QTcpSocket(this)) {
    connect(m_socket, &QTcpSocket::connected, this, &GNDConnection::connectedToServer);
    connect(m_socket, &QTcpSocket::disconnected, this, &GNDConnection::disconnectedFromServer);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &GNDConnection::bytesWritten);
    connect(m_socket, &QTcpSocket::readyRead, this, &GNDConnection::readyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &GNDConnection::error);
    connect(m_socket, &QTcpSocket::stateChanged, this, &GNDConnection::isConnectedChanged);
}

GNDConnection::~GNDConnection() {
    m_socket->disconnect(this);
    m_socket->disconnectFromHost();
}

bool GNDConnection::isConnected() const {
    return m_socket->state() == QAbstractSocket::ConnectedState;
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
}
