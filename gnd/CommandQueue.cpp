/*
 * Keeps two parallel lists, the waiting commands and their display lines, which change together so
 * that equal indexes belong to the same command. insertCommand finds the place by send time;
 * takeDue hands out the first entry and counts its repetitions down. Only takeDue moves the uplink
 * ID on.
 */
#include "gnd/CommandQueue.h"

namespace {

QString displayLine(const QString& description, uint32_t repeat, const QString& when) {
    return description + QStringLiteral(" (x%1) @").arg(repeat) + when;
}

const QString kAsap = QStringLiteral("ASAP");

} // namespace

void CommandQueue::insertCommand(uint32_t repeat, const QByteArray& frame, const QString& description,
                                 const QDateTime& sendTime) {
    if (repeat == 0) {
        return;
    }
    const QString when = sendTime > QDateTime::currentDateTime() ? sendTime.toString(Qt::ISODate) : kAsap;
    int position = 0;
    while (position < m_entries.size() && m_entries.at(position).sendTime <= sendTime) {
        ++position;
    }
    m_entries.insert(position, QueuedCommand{sendTime, description, frame, repeat});
    m_displayLines.insert(position, displayLine(description, repeat, when));
}

DueCommand CommandQueue::takeDue(const QDateTime& now) {
    if (m_entries.isEmpty() || m_entries.first().sendTime > now) {
        return {};
    }
    QueuedCommand& entry = m_entries.first();
    // After a reset the last description is empty, so the next command with a description takes a
    // new ID.
    if (entry.description != m_lastDescription) {
        m_lastDescription = entry.description;
        ++m_nextUplinkId; // wraps from 65535 to 0
    }
    // Copied before the entry can be removed, as entry refers into the list.
    const DueCommand due{entry.description, entry.frame, m_nextUplinkId};
    if (--entry.repeatCount == 0) {
        m_entries.removeFirst();
        m_displayLines.removeFirst();
    } else {
        m_displayLines.first() = displayLine(entry.description, entry.repeatCount, kAsap);
    }
    return due;
}

void CommandQueue::resetUplinkId(uint16_t id) {
    m_nextUplinkId = id;
    m_lastDescription.clear();
}

void CommandQueue::clear() {
    m_entries.clear();
    m_displayLines.clear();
    m_lastDescription.clear();
}
