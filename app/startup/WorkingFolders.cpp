/*
 * Creates the working folders and records each as a prefix that file names can be appended to.
 */
#include "app/startup/WorkingFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString makeFolder(const QString& name) {
    // mkdir also fails for a folder that already exists, so the check below decides instead.
    QDir().mkdir(name);
    return QFileInfo(name).isDir() ? name + '/' : QString();
}

} // namespace

WorkingFolders WorkingFolders::create() {
    WorkingFolders folders;
    folders.logs = makeFolder(QStringLiteral("logs"));
    folders.pendingUploads = makeFolder(QStringLiteral("pending_uploads"));
    folders.tle = makeFolder(QStringLiteral("tle"));
    folders.downloads = makeFolder(QStringLiteral("downloads"));
    return folders;
}
