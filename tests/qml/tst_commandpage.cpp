// The command page under test: the uplink-enabled ground-station link, the
// packet module and a ground-station server on loopback are published to the
// engine that runs the QML test cases, which load "qrc:/CommandPage.qml".
#include "gnd/GNDConnection.h"
#include "obc-packet-helpers/PacketHelper.h"
#include "obc-packet-helpers/registerObcTypes.h"

#include <QFontDatabase>
#include <QHostAddress>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtQuickTest>

#include <memory>

// The ground-station server's side of the link: keeps everything the client
// sends, as text, for the test cases to look into.
class TestServer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString received READ received NOTIFY receivedChanged)

public:
    TestServer() {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, &TestServer::acceptClient);
    }

    quint16 port() const { return m_server.serverPort(); }
    QString received() const { return QString::fromLatin1(m_received); }
    Q_INVOKABLE void clearReceived() {
        m_received.clear();
        emit receivedChanged();
    }

signals:
    void receivedChanged();

private:
    void acceptClient() {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            client->setParent(this);
            connect(client, &QTcpSocket::readyRead, this, [this, client] {
                m_received += client->readAll();
                emit receivedChanged();
            });
        }
    }

    QTcpServer m_server;
    QByteArray m_received;
};

class CommandPageSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        Q_INIT_RESOURCE(qml);
        k1obc::registerObcTypes();
        // Sockets need the application's event loop, which exists from here on.
        m_packetHelper = std::make_unique<k1obc::PacketHelper>();
        m_gndConnection = std::make_unique<GNDConnection>();
        m_server = std::make_unique<TestServer>();
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        QQmlContext* context = engine->rootContext();
        context->setContextProperty(QStringLiteral("Packet"), m_packetHelper.get());
        context->setContextProperty(QStringLiteral("gndConnection"), m_gndConnection.get());
        context->setContextProperty(QStringLiteral("uplinkEnabled"), GNDConnection::uplinkEnabled);
        context->setContextProperty(QStringLiteral("gndIp"), QStringLiteral("127.0.0.1"));
        context->setContextProperty(QStringLiteral("gndPort"), m_server->port());
        context->setContextProperty(QStringLiteral("defaultMonotypeFontFamily"),
                                    QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        context->setContextProperty(QStringLiteral("testServer"), m_server.get());
        context->setContextProperty(
            QStringLiteral("screenshotFolder"),
            qEnvironmentVariable("TIDEWATCH_SCREENSHOT_DIR", QDir::currentPath()));
    }

    void cleanupTestCase() {
        m_gndConnection.reset();
        m_server.reset();
    }

private:
    std::unique_ptr<k1obc::PacketHelper> m_packetHelper;
    std::unique_ptr<GNDConnection> m_gndConnection;
    std::unique_ptr<TestServer> m_server;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_commandpage, CommandPageSetup)

#include "tst_commandpage.moc"
