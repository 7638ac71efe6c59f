#pragma once

#include "app/SatelliteChanger.h"
#include "gnd/ReceivedLineBuffer.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>

class QTcpSocket;

// The client side of the TCP link to the ground-station server: receives
// downlink frames as lines of hexadecimal text and tells the server which
// data rate and frame length to expect (protocol in gnd/GndLinkProtocol.h).
// What the server sends is trusted for nothing but the frame text and the
// signal strength; the decoder checks the frame.
class GNDConnection : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)

public:
    explicit GNDConnection(QObject* parent = nullptr);
    ~GNDConnection() override;

    bool isConnected() const;

    Q_INVOKABLE void connectToServer(const QString& ipAddress, ushort port);
    Q_INVOKABLE void disconnectFromServer();

signals:
    void isConnectedChanged();
    void decodablePacket(const QDateTime& timestamp, const QString& source,
                         const QString& packetUpperHexString, int rssi);
    void newDatarate(uint datarateBPS);
    void newPacketLength(uint packetLength);

public slots:
    void connectedToServer();
    void disconnectedFromServer();
    void bytesWritten(qint64 bytes);
    void readyRead();
    void error(QAbstractSocket::SocketError socketError);
    void setDatarate(uint datarateBPS);
    void setPacketLength(uint packetLength);
    void changeSatellite(SatelliteChanger::Satellites satellite);

private:
    void processFrameLine(const QString& line);
    // What the link falls back to after a malformed frame line.
    void resetToSyncMode();

    QTcpSocket* m_socket;
    ReceivedLineBuffer m_receiveBuffer;
    uint32_t m_dataRateBps = 1250;
    uint32_t m_packetLengthBytes = 70;
    SatelliteChanger::Satellites m_satellite = SatelliteChanger::Satellites::UNSET;
};
