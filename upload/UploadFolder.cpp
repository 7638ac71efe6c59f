/*
 * Gives each running instance a queue file under a random prefix, guarded by a lock file, and
 * takes over queue files whose lock is free. lock() must have succeeded before adoptLeftovers():
 * the instance's own queue file fits the search pattern too, and only the held lock makes the loop
 * pass over it instead of deleting it.
 */
#include "upload/UploadFolder.h"

#include <QDebug>
#include <QDir>
#include <QRandomGenerator>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Leaves out the terminating zero, which must not end up in a file name.
constexpr quint64 kAlphabetSize = sizeof(kAlphabet) - 1;
constexpr int kInstanceIdLength = 6;

// A queue's lock is stale only when its process is gone: a live instance
// keeps it however long it runs.
void keepWhileOwnerRuns(QLockFile& lock) {
    lock.setStaleLockTime(0);
}

} // namespace

UploadFolder::UploadFolder(const QString& pendingFolder, const QString& queueFileName,
                           const QString& rejectedFileName)
    : folder_(pendingFolder), suffix_(QStringLiteral("_") + queueFileName), instanceId_(makeInstanceId()),
      queueFile_(folder_ + instanceId_ + suffix_), rejectedFile_(folder_ + rejectedFileName),
      lock_(lockPath(queueFile_)) {
    keepWhileOwnerRuns(lock_);
}

QString UploadFolder::makeInstanceId() {
    QRandomGenerator64 generator = QRandomGenerator64::securelySeeded();
    QString id;
    for (int i = 0; i < kInstanceIdLength; ++i) {
        // Scales a 32-bit draw to the alphabet without a modulo.
        const quint64 r = static_cast<quint32>(generator.generate());
        // The product's upper 32 bits are the index, from 0 to 61: a draw of 2^31 gives 62 / 2 =
        // 31, the largest draw gives 61.
        id += QLatin1Char(kAlphabet[(kAlphabetSize * r) >> 32]);
    }
    return id;
}

bool UploadFolder::lock() {
    if (!lock_.tryLock(0)) {
        qWarning().noquote() << "Could not lock the upload queue file " + queueFile_;
        return false;
    }
    return true;
}

void UploadFolder::adoptLeftovers(UploadQueue& queue) const {
    const QDir dir(folder_.isEmpty() ? QStringLiteral(".") : folder_);
    const QStringList names = dir.entryList({QStringLiteral("*") + suffix_},
                                            QDir::Files | QDir::Readable | QDir::Writable, QDir::Unsorted);
    for (const QString& name : names) {
        const QString path = folder_ + name;
        QLockFile owner(lockPath(path));
        keepWhileOwnerRuns(owner);
        if (!owner.tryLock(0)) {
            qInfo().noquote() << "Upload queue file " + path + " belongs to a running instance";
            continue;
        }
        // The write holds the whole queue, including files adopted earlier in the loop. If loading
        // or writing fails the old file stays for a later start.
        if (queue.loadFromFile(path) && queue.writeAllToFile(queueFile_)) {
            QFile::remove(path);
        }
    }
}
