/*
 * Appends each message as one line with a UTC time stamp to the file named by folder, prefix and
 * date. One mutex guards these and the clock, and stays locked while the file is written, so lines
 * of different threads do not mix. A flag per thread tells the message handler when the logger
 * itself is at work.
 */
#include "app/Logger.h"

#include "app/MessageHandler.h"

#include <QFile>
#include <QMutexLocker>
#include <QTextStream>
#include <QtGlobal>

namespace {

thread_local bool t_writing = false;

QString dateText(const QDateTime& utc) {
    return utc.date().toString(QStringLiteral("yyyyMMdd"));
}

class WritingGuard {
public:
    WritingGuard() { t_writing = true; }
    ~WritingGuard() { t_writing = false; }
    WritingGuard(const WritingGuard&) = delete;
    WritingGuard& operator=(const WritingGuard&) = delete;
};

} // namespace

Logger::Logger(QObject* parent)
    : QObject(parent), m_clock([] { return QDateTime::currentDateTimeUtc(); }),
      m_date(dateText(QDateTime::currentDateTimeUtc())) {}

Logger& Logger::instance() {
    static Logger logger;
    return logger;
}

void Logger::setFolder(const QString& folder) {
    QMutexLocker lock(&m_mutex);
    m_folder = folder;
}

QString Logger::currentFileName() const {
    QMutexLocker lock(&m_mutex);
    return fileNameLocked();
}

void Logger::setClock(Clock clock) {
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
    // Keeps currentFileName() in step with the new clock even before the next line is written.
    m_date = dateText(m_clock().toUTC());
}

bool Logger::isWritingOnThisThread() {
    return t_writing;
}

void Logger::changePrefix(const QString& prefix) {
    QMutexLocker lock(&m_mutex);
    m_prefix = prefix;
}

bool Logger::writeToLog(const QString& message) {
    // Must be set before the open can fail: that warning returns to the handler while m_mutex is
    // held, and a nested writeToLog would deadlock on it.
    WritingGuard guard;
    QMutexLocker lock(&m_mutex);
    const QDateTime now = m_clock().toUTC();
    // The first line after UTC midnight moves the file on to the new date.
    m_date = dateText(now);
    QFile file(fileNameLocked());
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        raiseWarningFromHandlerContext(QMessageLogContext(__FILE__, __LINE__, Q_FUNC_INFO, "default"),
                                       QStringLiteral("Could not write log file"));
        return false;
    }
    QTextStream out(&file);
    out << now.toString(Qt::ISODate) << ": " << message << '\n';
    out.flush();
    file.close();
    return true;
}

// The caller holds m_mutex, which is not recursive. No separator is added after the folder:
// "logs/" and "kelp1" give "logs/kelp1_" and the date.
QString Logger::fileNameLocked() const {
    return m_folder + m_prefix + '_' + m_date + QStringLiteral(".txt");
}
