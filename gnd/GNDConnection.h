#pragma once

#include "app/SatelliteChanger.h"
#include "gnd/CommandQueue.h"
#include "gnd/ReceivedLineBuffer.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <cstdint>

class QTcpSocket;

// The client side of the TCP link to the ground-station server: receives
// downlink frames as lines of hexadecimal text and tells the server which
// data rate and frame length to expect (protocol in gnd/GndLinkProtocol.h).
// What the server sends is trusted for nothing but the frame text and the
// signal strength; the decoder checks the frame.
//
// It also queues uplink commands and sends them through the server in the
// windows the decoder opens when the satellite listens. Only a build with
// UPLINK_ENABLED transmits; otherwise commands are described and logged but
// refused.
class GNDConnection : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(QStringList commands READ commands NOTIFY commandListChanged)

public:
#ifdef UPLINK_ENABLED
    static constexpr bool uplinkEnabled = true;
#else
    static constexpr bool uplinkEnabled = false;
#endif

    explicit GNDConnection(QObject* parent = nullptr);
    ~GNDConnection() override;

    bool isConnected() const;
    // The queued commands' display lines numbered from 1: "1. Ping (x3) @ASAP".
    QStringList commands() const;

    Q_INVOKABLE void connectToServer(const QString& ipAddress, ushort port);
    Q_INVOKABLE void disconnectFromServer();
    // sendTimestamp in seconds since 1970-01-01 UTC; a time already past means as soon as possible.
    Q_INVOKABLE void queueUplink(uint repeat, qulonglong sendTimestamp, const QVariant& command);
    Q_INVOKABLE void clearCommandQueue();

signals:
    void isConnectedChanged();
    void decodablePacket(const QDateTime& timestamp, const QString& source,
                         const QString& packetUpperHexString, int rssi);
    void commandListChanged();
    void newDatarate(uint datarateBPS);
    void newPacketLength(uint packetLength);
    // ackTimestampString: the time the command was sent, ISO 8601 UTC.
    void newCommandSent(uint16_t uplinkId, const QString& commandString, const QString& ackTimestampString);

public slots:
    void connectedToServer();
    void disconnectedFromServer();
    void bytesWritten(qint64 bytes);
    void readyRead();
    // Opens a sending window: the first due command goes out startDelayMs from
    // now, further ones every timeBetweenMs, until stopAfterMilliseconds.
    void startSendingCommands(unsigned long startDelayMs, uint timeBetweenMs,
                              unsigned long stopAfterMilliseconds);
    // The satellite acknowledged up to newId: the next command gets newId + 1.
    void newCommandIdSlot(uint16_t newId);
    void error(QAbstractSocket::SocketError socketError);
    void setDatarate(uint datarateBPS);
    void setPacketLength(uint packetLength);
    void changeSatellite(SatelliteChanger::Satellites satellite);

private:
    void processFrameLine(const QString& line);
    // What the link falls back to after a malformed frame line.
    void resetToSyncMode();
    void acceptUplink(uint repeat, const QByteArray& frame, const QString& description,
                      const QDateTime& sendTime);
    void sendDueCommand();
    void stopSending();
    void sendUplink(uint16_t uplinkId, const QByteArray& frame, const QString& description);

    QTcpSocket* m_socket;
    ReceivedLineBuffer m_receiveBuffer;
    uint32_t m_dataRateBps = 1250;
    uint32_t m_packetLengthBytes = 70;
    SatelliteChanger::Satellites m_satellite = SatelliteChanger::Satellites::UNSET;
    CommandQueue m_queue;
    QTimer m_sendTimer;
    QTimer m_stopTimer;
    int m_timeBetweenMs = 0;
};
