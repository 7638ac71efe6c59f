/*
 * Starts the same executable a second time, as a child of dbus-run-session and a shell, with an
 * environment that points into a temporary folder. One environment variable tells the two runs
 * apart: runInside sets it for the child and isInside looks for it. A caller has to ask isInside
 * first, or each run would start another. The outer run then waits, clears the folder away and
 * passes on the exit code.
 */
#include "PrivateKeyring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

const char* const kInsideMarker = "TIDEWATCH_TEST_PRIVATE_KEYRING";

// The keyring's own password comes from standard input; the daemon is up and
// unlocked when the command returns.
const char* const kStartKeyringThenProgram =
    "printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec \"$0\" \"$@\"";

} // namespace

bool PrivateKeyring::isInside() {
    return qEnvironmentVariableIsSet(kInsideMarker);
}

int PrivateKeyring::runInside(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP",
                             "DESKTOP_SESSION", "KDE_FULL_SESSION"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const char* name : {"home", "runtime", "config", "data", "cache"}) {
        QDir(dir.path()).mkpath(QString::fromLatin1(name));
    }
    // The XDG rules want the runtime folder open to its owner alone, while mkpath leaves the mode
    // to the umask.
    QFile(dir.filePath("runtime"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), dir.filePath("home"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath("runtime"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath("data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath("cache"));
    environment.insert(QString::fromLatin1(kInsideMarker), QStringLiteral("1"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setProgram(QStringLiteral("dbus-run-session"));
    // For sh -c the word after the script becomes $0 and the rest $@, so the script's exec starts
    // this program with its original arguments.
    process.setArguments(QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                     QString::fromLatin1(kStartKeyringThenProgram),
                                     QCoreApplication::applicationFilePath()} +
                         QCoreApplication::arguments().mid(1));
    process.start();
    const bool ranToItsEnd = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit;
    // The keyring daemon leaves as the bus closes, tidying its own files a
    // moment after the program has ended.
    for (int attempt = 0; attempt < 100 && !dir.remove(); ++attempt) {
        QThread::msleep(100);
    }
    if (!ranToItsEnd) {
        qCritical("The test program did not run to its end in a private session bus: %s",
                  qPrintable(process.errorString()));
        return 1;
    }
    return process.exitCode();
}
