#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct QueuedCommand {
    QDateTime sendTime;
    QString description;
    QByteArray frame;
    // Transmissions still to come.
    uint32_t repeatCount = 0;
};

// One transmission taken from the queue; empty (no frame, ID 0) when nothing was due.
struct DueCommand {
    QString description;
    QByteArray frame;
    uint16_t uplinkId = 0;
};

// Uplink commands waiting for transmission, earliest send time first, with
// one display line each. Hands out the 16-bit uplink IDs that the satellite
// echoes in its acknowledgements: every repetition of a command goes out
// under the same ID, and a command whose description differs from the one
// taken before gets the next ID.
class CommandQueue {
public:
    // A repeat count of 0 queues nothing. Commands with equal send times keep
    // the order in which they were queued.
    void insertCommand(uint32_t repeat, const QByteArray& frame, const QString& description,
                       const QDateTime& sendTime);
    // The first command if its send time has come, with its uplink ID.
    DueCommand takeDue(const QDateTime& now);
    // The next command that differs from the last one taken gets id + 1.
    void resetUplinkId(uint16_t id);
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Empties the queue; the uplink ID keeps its value.
    void clear();
    const QStringList& displayLines() const { return m_displayLines; }

private:
    uint16_t m_nextUplinkId = 0;
    QString m_lastDescription;
    QStringList m_displayLines;
    QList<QueuedCommand> m_entries;
};
