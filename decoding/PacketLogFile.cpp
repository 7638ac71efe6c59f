#include "decoding/PacketLogFile.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

void PacketLogFile::append(const QString& path, const QDateTime& timestamp, const QString& source,
                           const QString& encodedHex) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning() << "PacketDecoder could not open the file for writing";
        return;
    }
    QTextStream out(&file);
    out << "Timestamp: " << timestamp.toUTC().toString(Qt::ISODate) << "\tSource: " << source
        << "\tENCODED data: " << encodedHex << '\n';
}
