#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QVector>

#include <memory>

// Two linked pseudo-terminals made by socat: the program under test opens
// the near end as its serial port, the test reads and writes the far end.
class PtyPair : public QObject {
    Q_OBJECT

public:
    PtyPair();
    ~PtyPair() override;

    // Starts socat and opens the far end; false when that fails.
    bool start();
    QString nearPath() const { return nearPath_; }

    // Everything the far end received, and the time of each arrival in
    // milliseconds since start.
    QByteArray received;
    struct Arrival {
        qint64 atMs;
        QByteArray bytes;
    };
    QVector<Arrival> arrivals;
    qint64 elapsedMs() const { return clock_.elapsed(); }

    // Waits until the far end has received at least byteCount bytes.
    bool waitForBytes(int byteCount, int timeoutMs = 20000);
    void writeToNear(const QByteArray& bytes);
    // Ends socat: the near end loses its other side, as when a device is
    // unplugged.
    void vanish();

private:
    void readFar();

    QProcess socat_;
    QString nearPath_;
    int farFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QElapsedTimer clock_;
};
