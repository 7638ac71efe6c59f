#pragma once

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>

// Appends the program's diagnostics to a daily file, folder + prefix + "_" +
// yyyyMMdd + ".txt", opening it for every line so that nothing is lost if the
// program dies. One instance serves the whole process and every thread.
class Logger : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    explicit Logger(QObject* parent = nullptr);

    static Logger& instance();

    void setFolder(const QString& folder);
    QString currentFileName() const;

    // Tests move time across UTC midnight without waiting for it.
    void setClock(Clock clock);

    // True while this thread is inside writeToLog: a warning raised there must
    // not come back to the logger.
    static bool isWritingOnThisThread();

    Q_INVOKABLE bool writeToLog(const QString& message);

public slots:
    void changePrefix(const QString& prefix);

private:
    QString fileNameLocked() const;

    mutable QMutex m_mutex;
    Clock m_clock;
    QString m_folder;
    QString m_date;
    QString m_prefix = QStringLiteral("startup");
};
