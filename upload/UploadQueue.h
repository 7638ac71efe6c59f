#pragma once

#include "app/SatelliteChanger.h"
#include "upload/QueuedPacket.h"

#include <QList>
#include <QString>

// The packets not yet confirmed by the collection server, front first, and
// their queue file: one line per packet, satellite id, "|", packet text.
class UploadQueue {
public:
    // The collection server's id of a satellite; empty for UNSET.
    static QString satelliteId(SatelliteChanger::Satellites satellite);

    // Nothing is queued for UNSET.
    void append(const QString& packet, SatelliteChanger::Satellites satellite);
    int size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    const QueuedPacket& at(int index) const { return entries_.at(index); }
    // Appends a copy of entry index at the end.
    void requeue(int index);
    void remove(int index);

    // Appends the entries of a queue file; a line that is not
    // "satellite|packet" is skipped with a warning. False when it cannot be
    // opened.
    bool loadFromFile(const QString& path);
    // Replaces the file by the whole queue at once: until the new content is
    // complete on disk, the old file stays in place, so a crash at any moment
    // leaves one of the two complete versions.
    bool writeAllToFile(const QString& path) const;
    // Appends the line of entry index, flushed before returning.
    bool appendToFile(const QString& path, int index) const;
    // {"packets":[{"packet":…,"satellite":…},…]} of the first limit entries.
    QByteArray toJson(int limit) const;

private:
    static QString line(const QueuedPacket& entry);

    QList<QueuedPacket> entries_;
};
