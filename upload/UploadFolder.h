#pragma once

#include "upload/UploadQueue.h"

#include <QLockFile>
#include <QString>

// The uploader's files in the pending folder. Each running instance owns
// <instanceId>_upload_queue.txt and holds <that name>.lock while it runs,
// so that a later instance adopts only the queues of instances that ended.
class UploadFolder {
public:
    UploadFolder(const QString& pendingFolder, const QString& queueFileName, const QString& rejectedFileName);

    // Six characters from [A-Za-z0-9], drawn from a secure source.
    static QString makeInstanceId();

    const QString& instanceId() const { return instanceId_; }
    const QString& queueFile() const { return queueFile_; }
    const QString& rejectedFile() const { return rejectedFile_; }

    // Takes this instance's lock; false when it cannot be created.
    bool lock();
    // Moves the queue files of ended instances into queue and into this
    // instance's queue file; each file is deleted once its packets are
    // safely in the new one.
    void adoptLeftovers(UploadQueue& queue) const;

private:
    static QString lockPath(const QString& queuePath) { return queuePath + QStringLiteral(".lock"); }

    QString folder_;
    QString suffix_;
    QString instanceId_;
    QString queueFile_;
    QString rejectedFile_;
    QLockFile lock_;
};
