#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PulseAudio server of the test's own, in a temporary folder and reached
// through a socket there: no configuration is read, one null sink is
// loaded, and whatever is played into the sink can be recorded from its
// monitor source. Runs as any user, root included.
class PulseAudioServer {
public:
    static constexpr const char* sinkName = "tidewatch_test";

    PulseAudioServer();
    ~PulseAudioServer();

    // Empty when the server answers; otherwise why it could not be started.
    const QString& failure() const { return m_failure; }
    // For PULSE_SERVER.
    QString address() const;
    QString monitorSourceName() const { return QString::fromLatin1(sinkName) + QStringLiteral(".monitor"); }

    // Plays a sound file into the sink and returns at once.
    void play(const QString& path);

private:
    bool answers();
    QProcessEnvironment clientEnvironment() const;

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_player;
    QString m_failure;
};
