#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// Plays the ground-station server on the loopback address: serves one client
// at a time, keeps what the client writes and sends it text.
class GroundStationTestServer {
public:
    static constexpr int timeoutMs = 10000;

    GroundStationTestServer() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            m_client = m_server.nextPendingConnection();
            ++m_connections;
            QObject::connect(m_client, &QTcpSocket::readyRead, m_client,
                             [this, client = m_client] { m_received += client->readAll(); });
        });
    }

    quint16 port() const { return m_server.serverPort(); }

    bool waitForConnections(int count) {
        return QTest::qWaitFor([&] { return m_connections >= count; }, timeoutMs);
    }

    // The next byteCount bytes the client wrote; fewer if they do not come in time.
    QByteArray takeReceived(int byteCount) {
        static_cast<void>(QTest::qWaitFor([&] { return m_received.size() >= byteCount; }, timeoutMs));
        const QByteArray taken = m_received.left(byteCount);
        m_received.remove(0, taken.size());
        return taken;
    }

    // Everything the client wrote and nobody took yet.
    QByteArray untaken() const { return m_received; }

    void send(const QByteArray& bytes) {
        m_client->write(bytes);
        m_client->flush();
    }

    void hangUp() { m_client->disconnectFromHost(); }

private:
    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    int m_connections = 0;
    QByteArray m_received;
};
