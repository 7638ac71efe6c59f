/*
 * Sends each message to standard error, then to the Logger, and turns certain QAudioInput warnings
 * into MessageProxy signals by the start of their text. The logger can call back in here when its
 * file does not open, so two flags per thread, one here and one in the logger, keep that nested
 * call from looping.
 */
#include "app/MessageHandler.h"

#include "app/Logger.h"
#include "app/MessageProxy.h"

#include <QByteArray>
#include <QDebug>

#include <cstdio>
#include <cstdlib>

namespace {

const char* levelWord(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "Debug";
    case QtInfoMsg:
        return "Info";
    case QtWarningMsg:
        return "Warning";
    case QtCriticalMsg:
        return "Critical";
    case QtFatalMsg:
        return "Fatal";
    }
    return "Debug";
}

void printToStandardError(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt leaves file and function null in builds without message context; an empty text then
    // stands in, as a null pointer must not reach the concatenation.
    const QByteArray line = QByteArray(levelWord(type)) + ": " + message.toLocal8Bit() + " (" +
                            (context.file ? context.file : "") + ':' + QByteArray::number(context.line) +
                            ", " + (context.function ? context.function : "") + ")\n";
    // One write per line keeps lines of different threads apart.
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

thread_local bool t_handling = false;

// Puts the former value back instead of clearing the flag, because handleMessage can nest: after
// the logger's warning has been handled inside, the outer call is still running and the flag must
// stay true.
class HandlingGuard {
public:
    HandlingGuard() : m_outer(t_handling) { t_handling = true; }
    ~HandlingGuard() { t_handling = m_outer; }
    HandlingGuard(const HandlingGuard&) = delete;
    HandlingGuard& operator=(const HandlingGuard&) = delete;

private:
    bool m_outer;
};

} // namespace

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QSslSocket: cannot resolve"))) {
        return;
    }
    HandlingGuard guard;
    printToStandardError(type, context, message);
    // A warning raised by the logger itself (its file cannot be opened) stops
    // here, or the two would call each other without end.
    if (!Logger::isWritingOnThisThread()) {
        Logger::instance().writeToLog(QString::fromLatin1(levelWord(type)) + QStringLiteral(": ") + message);
    }
    if (type == QtWarningMsg) {
        // The match is on Qt's own wording and on warnings only, so a changed text would silently
        // stop the signal.
        if (message.startsWith(QLatin1String("QAudioInput: failed to setup")) ||
            message.startsWith(QLatin1String("QAudioInput: failed to prepare block"))) {
            emit MessageProxy::instance().audioDeviceDisconnected();
        } else if (message.startsWith(QLatin1String("QAudioInput: failed to open"))) {
            emit MessageProxy::instance().audioDeviceFailed();
        }
    }
    // Comes last, so the fatal message has already been printed and passed to the log when the
    // process ends.
    if (type == QtFatalMsg) {
        std::abort();
    }
}

void installMessageHandler() {
    qInstallMessageHandler(handleMessage);
}

void raiseWarningFromHandlerContext(const QMessageLogContext& context, const QString& message) {
    // Inside the handler the message goes straight to handleMessage; elsewhere it takes the normal
    // way through Qt to whichever handler is installed.
    if (t_handling) {
        handleMessage(QtWarningMsg, context, message);
    } else {
        QMessageLogger(context.file, context.line, context.function).warning().noquote() << message;
    }
}
