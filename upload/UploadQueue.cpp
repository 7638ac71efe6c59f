/*
 * Keeps the packets waiting for upload in memory, in order, and converts them to queue file lines
 * and to the JSON of an upload. Changes in memory do not reach a file by themselves; the caller
 * has to write them. Indices are positions in the current list and shift with each removal.
 */
#include "upload/UploadQueue.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Neither a packet nor a satellite id may contain this character or a line break, or the line
// cannot be read back.
const QChar kSeparator = QLatin1Char('|');

struct SatelliteIdRow {
    SatelliteChanger::Satellites satellite;
    const char* id;
};

const SatelliteIdRow kSatelliteIds[] = {
    {SatelliteChanger::Satellites::KELP1, "kelp1"},
    {SatelliteChanger::Satellites::KELPP, "kelpp"},
    {SatelliteChanger::Satellites::VEX1, "vex1"},
};

} // namespace

QString UploadQueue::satelliteId(SatelliteChanger::Satellites satellite) {
    for (const SatelliteIdRow& row : kSatelliteIds) {
        if (row.satellite == satellite) {
            return QLatin1String(row.id);
        }
    }
    // append() takes the empty id as a sign to drop the packet without a warning.
    return QString();
}

void UploadQueue::append(const QString& packet, SatelliteChanger::Satellites satellite) {
    const QString id = satelliteId(satellite);
    if (id.isEmpty()) {
        return;
    }
    entries_.append(QueuedPacket{packet, id});
}

void UploadQueue::requeue(int index) {
    if (index < 0 || index >= entries_.size()) {
        qWarning().noquote() << "Tried to requeue packet with invalid index: " + QString::number(index);
        return;
    }
    // Adds a copy at the end and leaves the original: requeue(0) turns a, b into a, b, a, and a
    // remove(0) after it gives b, a.
    entries_.append(QueuedPacket(entries_.at(index)));
}

void UploadQueue::remove(int index) {
    if (index < 0 || index >= entries_.size()) {
        qWarning().noquote() << "Tried to remove packet with invalid index: " + QString::number(index);
        return;
    }
    // Later entries move down by one, so several removals must go from the highest index to the
    // lowest.
    entries_.removeAt(index);
}

bool UploadQueue::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream in(&file);
    QString text;
    // A damaged line costs only its own packet: the packets after it are
    // still waiting, and an adopted file is deleted once loaded.
    for (int lineNumber = 1; in.readLineInto(&text); ++lineNumber) {
        const QStringList parts = text.split(kSeparator, Qt::SkipEmptyParts);
        // "kelp1|AB" gives the satellite and the packet. "kelp1|" gives one part, since empty
        // parts are dropped, and is skipped.
        if (parts.size() != 2) {
            qWarning().noquote() << QStringLiteral("Skipped malformed line %1 of upload queue file %2")
                                        .arg(lineNumber)
                                        .arg(path);
            continue;
        }
        entries_.append(QueuedPacket{parts.at(1), parts.at(0)});
    }
    return true;
}

bool UploadQueue::writeAllToFile(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream out(&file);
    for (const QueuedPacket& entry : entries_) {
        out << line(entry);
    }
    // The stream has its own buffer, which must reach the file before commit(). Only commit()
    // replaces the old file, so a failure before it leaves the old contents intact.
    out.flush();
    return file.commit();
}

bool UploadQueue::appendToFile(const QString& path, int index) const {
    if (index < 0 || index >= entries_.size()) {
        qWarning().noquote() << "Tried to write packet to file with invalid index: " + QString::number(index);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        return false;
    }
    const QByteArray bytes = line(entries_.at(index)).toUtf8();
    // A partly written line counts as failure. The comparison is in bytes, as UTF-8 can need more
    // bytes than the text has characters.
    return file.write(bytes) == bytes.size() && file.flush();
}

QByteArray UploadQueue::toJson(int limit) const {
    QJsonArray packets;
    // Takes entries from the front without removing them, so array position i is queue index i.
    // With 25 entries and a limit of 20 the last five wait; an empty queue gives an empty array.
    for (int i = 0; i < entries_.size() && i < limit; ++i) {
        packets.append(
            QJsonObject{{"packet", entries_.at(i).packet}, {"satellite", entries_.at(i).satellite}});
    }
    return QJsonDocument(QJsonObject{{"packets", packets}}).toJson(QJsonDocument::Compact);
}

QString UploadQueue::line(const QueuedPacket& entry) {
    // The order must match loadFromFile(), which takes the first part as the satellite.
    return entry.satellite + kSeparator + entry.packet + QLatin1Char('\n');
}
