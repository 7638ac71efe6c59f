/*
 * Serves an rtl_tcp client from Qt socket signals, so the thread that owns the object must run an
 * event loop. The constructor already listens, and port() can be read straight after it. On a
 * connection the header and the whole recording are queued without waiting for a command, while
 * incoming bytes are decoded into the public command list, whose length decides when to hang up.
 */
#pragma once

#include "frontends/sources/RtlTcpProtocol.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

// Speaks the server side of the rtl_tcp protocol on the loopback address:
// sends its header, then a recording in odd-sized pieces, and hangs up once
// the client has sent its settings. Records the commands the client sends.
class RtlTcpTestServer : public QObject {
    Q_OBJECT

public:
    RtlTcpTestServer(std::vector<std::uint8_t> recording, bool validMagic, std::size_t commandsBeforeHangUp)
        : m_recording(std::move(recording)), m_validMagic(validMagic),
          m_commandsBeforeHangUp(commandsBeforeHangUp) {
        connect(&m_server, &QTcpServer::newConnection, this, &RtlTcpTestServer::serve);
        // Without a port argument the system picks a free one, so test runs side by side do not
        // collide.
        m_server.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return m_server.serverPort(); }
    std::vector<rtltcp::CommandMessage> commands;
    bool clientLeft = false;

private:
    void serve() {
        QTcpSocket* client = m_server.nextPendingConnection();
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readCommands(client); });
        connect(client, &QTcpSocket::disconnected, this, [this] { clientLeft = true; });
        auto header = rtltcp::encodeHeader({true, 5, 29});
        if (!m_validMagic) {
            // Spoils the last of the four magic bytes and leaves the rest of the header intact.
            header[3] = 'X';
        }
        client->write(reinterpret_cast<const char*>(header.data()), rtltcp::headerBytes);
        constexpr std::size_t piece = 4097;
        for (std::size_t first = 0; first < m_recording.size(); first += piece) {
            const std::size_t length = std::min(piece, m_recording.size() - first);
            client->write(reinterpret_cast<const char*>(m_recording.data() + first),
                          static_cast<qint64>(length));
        }
    }

    void readCommands(QTcpSocket* client) {
        m_pending += client->readAll();
        // One read may hold several commands or end inside one; the remainder waits in m_pending
        // for the next read.
        while (m_pending.size() >= rtltcp::commandBytes) {
            commands.push_back(
                rtltcp::decodeCommand(reinterpret_cast<const std::uint8_t*>(m_pending.constData())));
            m_pending.remove(0, rtltcp::commandBytes);
        }
        if (commands.size() >= m_commandsBeforeHangUp) {
            // Closes only after the queued bytes are written, so the end of the recording still
            // goes out.
            client->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    std::vector<std::uint8_t> m_recording;
    bool m_validMagic;
    std::size_t m_commandsBeforeHangUp;
    QByteArray m_pending;
};
