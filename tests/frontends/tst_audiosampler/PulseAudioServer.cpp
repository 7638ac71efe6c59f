/*
 * Runs a pulseaudio process for the lifetime of the object, with its home, runtime folder and
 * socket inside a temporary folder. The constructor blocks until a client gets an answer through
 * the socket, or records in m_failure why not; it does not throw. Clients, the probe in answers()
 * and the player in play(), find the server by the address that clientEnvironment() sets.
 */
#include "PulseAudioServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

PulseAudioServer::PulseAudioServer() {
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
    // Keeps an address inherited from the caller away from the private server.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -n: no default script; the two modules are all the server needs.
    m_server.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("--system=false"), QStringLiteral("--use-pid-file=false"),
         QStringLiteral("--log-level=error"), QStringLiteral("--disable-shm=true"), QStringLiteral("-n"),
         QStringLiteral("--load=module-null-sink sink_name=%1 rate=44100 channels=1").arg(sinkName),
         QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=%1")
             .arg(m_dir.filePath(QStringLiteral("native")))});
    // This only tells that the process was launched; the socket may open later, hence the polling
    // below.
    if (!m_server.waitForStarted(10000)) {
        m_failure = QStringLiteral("pulseaudio cannot be run: ") + m_server.errorString();
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (!answers()) {
        // The time is checked between probes that may take 5 s each, so giving up can take about
        // 25 s. A server still running then is left to the destructor.
        if (m_server.state() == QProcess::NotRunning || waited.elapsed() > 20000) {
            m_failure = QStringLiteral("pulseaudio started but does not answer on its socket");
            return;
        }
        QThread::msleep(100);
    }
}

PulseAudioServer::~PulseAudioServer() {
    // The player goes first, as it is a client of the server. Each process gets 5 s to end by
    // itself before it is killed. The temporary folder is a member and is removed after this body,
    // when the processes no longer use it.
    for (QProcess* process : {&m_player, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
}

QString PulseAudioServer::address() const {
    // The file name must match the socket argument in the constructor.
    return QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("native"));
}

// A call while an earlier file is still playing starts nothing, as there is one player process. A
// failed start is not reported either.
void PulseAudioServer::play(const QString& path) {
    m_player.setProcessEnvironment(clientEnvironment());
    m_player.start(QStringLiteral("paplay"), {QStringLiteral("--device=%1").arg(sinkName), path});
}

bool PulseAudioServer::answers() {
    QProcess info;
    info.setProcessEnvironment(clientEnvironment());
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    // The exit code means something only after a normal exit. A missing pactl counts as no answer.
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

QProcessEnvironment PulseAudioServer::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), address());
    return environment;
}
