/*
 * Runs socat as a child process to join two pseudo-terminals, hands out the path of one and keeps
 * a non-blocking descriptor on the other. start() has to succeed first, since it sets the path,
 * descriptor, notifier and clock the rest relies on. After that the event loop drives readFar(),
 * which fills received and arrivals, so a test that waits for bytes must keep the loop running.
 */
#include "PtyPair.h"

#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

PtyPair::PtyPair() = default;

PtyPair::~PtyPair() {
    // The notifier goes before the descriptor it watches is closed.
    notifier_.reset();
    if (farFd_ >= 0)
        ::close(farFd_);
    vanish();
}

bool PtyPair::start() {
    socat_.start(QStringLiteral("socat"), {"-d", "-d", "pty,raw,echo=0", "pty,raw,echo=0"});
    if (!socat_.waitForStarted(20000))
        return false;
    // socat names each pseudo-terminal on standard error ("... N PTY is
    // /dev/pts/7") before it starts to transfer.
    QStringList paths;
    QByteArray log;
    const QRegularExpression ptyLine(QStringLiteral("PTY is (\\S+)"));
    const bool named = QTest::qWaitFor(
        [&] {
            // A read may stop in mid-line, so the log accumulates and the paths are collected
            // afresh from all of it.
            log += socat_.readAllStandardError();
            paths.clear();
            auto matches = ptyLine.globalMatch(QString::fromLatin1(log));
            while (matches.hasNext())
                paths << matches.next().captured(1);
            return paths.size() == 2 && log.contains("starting data transfer loop");
        },
        20000);
    if (!named)
        return false;
    nearPath_ = paths.at(0);
    farFd_ = ::open(QFile::encodeName(paths.at(1)).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (farFd_ < 0)
        return false;
    notifier_ = std::make_unique<QSocketNotifier>(farFd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PtyPair::readFar);
    clock_.start();
    return true;
}

void PtyPair::readFar() {
    char buffer[4096];
    const ssize_t count = ::read(farFd_, buffer, sizeof buffer);
    // A hung-up terminal stays readable, so the notifier would fire without end if left enabled.
    if (count <= 0) {
        notifier_->setEnabled(false);
        return;
    }
    const QByteArray bytes(buffer, int(count));
    received += bytes;
    arrivals.append({clock_.elapsed(), bytes});
}

bool PtyPair::waitForBytes(int byteCount, int timeoutMs) {
    return QTest::qWaitFor([&] { return received.size() >= byteCount; }, timeoutMs);
}

void PtyPair::writeToNear(const QByteArray& bytes) {
    QVERIFY(::write(farFd_, bytes.constData(), size_t(bytes.size())) == bytes.size());
}

void PtyPair::vanish() {
    if (socat_.state() != QProcess::NotRunning) {
        socat_.kill();
        socat_.waitForFinished(20000);
    }
}
