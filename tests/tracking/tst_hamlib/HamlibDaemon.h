#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A Hamlib daemon (rigctld or rotctld) with its dummy backend, started by
// the test on a free loopback port.
class HamlibDaemon {
public:
    explicit HamlibDaemon(const QString& program) : program_(program) {}
    ~HamlibDaemon() { end(); }

    // False when the daemon does not start or does not listen.
    bool start();
    quint16 port() const { return port_; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // Sends one command on a connection of its own and gives the first
    // lineCount answer lines.
    QStringList ask(const QByteArray& command, int lineCount) const;
    void end();

    // A loopback port that nobody listens on at the moment.
    static quint16 freePort();

private:
    QString program_;
    QProcess process_;
    quint16 port_ = 0;
};
