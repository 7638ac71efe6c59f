/*
 * Opens the file anew for each call and closes it on return; a short write counts as failure.
 */
#include "tests/support/TestFiles.h"

#include <QFile>

QByteArray TestFiles::read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestFiles::write(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
