/*
 * Runs a Hamlib daemon as a child process on a loopback port and puts each question to it over a
 * fresh TCP connection. start() picks the port that ask() connects to, so it must have succeeded
 * first.
 */
#include "HamlibDaemon.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

quint16 HamlibDaemon::freePort() {
    QTcpServer server;
    // Port 0 lets the system choose; the server closes on return, which frees the port for the
    // daemon.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool HamlibDaemon::start() {
    port_ = freePort();
    process_.start(program_, {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port_)});
    if (!process_.waitForStarted(20000))
        return false;
    // A started process may not listen yet, so connections are tried until one is accepted.
    return QTest::qWaitFor(
        [&] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port_);
            return probe.waitForConnected(1000);
        },
        20000);
}

QStringList HamlibDaemon::ask(const QByteArray& command, int lineCount) const {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port_);
    QStringList lines;
    if (!socket.waitForConnected(20000))
        return lines;
    socket.write(command);
    // Buffered lines are taken before waiting for more. A timeout or disconnect gives a shorter
    // list, so callers check its size.
    while (lines.size() < lineCount && (socket.canReadLine() || socket.waitForReadyRead(20000))) {
        while (lines.size() < lineCount && socket.canReadLine())
            lines << QString::fromLatin1(socket.readLine()).trimmed();
    }
    return lines;
}

void HamlibDaemon::end() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(20000);
    }
}
