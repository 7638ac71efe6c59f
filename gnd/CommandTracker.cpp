/*
 * Serves the sent commands to a view as a flat list model. newCommandSent puts a command on top or
 * refreshes the row that already has its uplink ID, and newCommandAcknowledged later marks that
 * row by the same ID. Every change to the rows is announced through the model's signals, which
 * views need to stay in step.
 */
#include "gnd/CommandTracker.h"

#include <QDebug>

CommandTracker::CommandTracker(QObject* parent) : QAbstractListModel(parent) {
    m_rows.reserve(maxRows);
}

int CommandTracker::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows in a flat list have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant CommandTracker::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const TrackedCommand& row = m_rows.at(index.row());
    switch (role) {
    case UplinkIdRole:
        return int(row.uplinkId);
    case CommandStringRole:
        return row.commandText;
    case SentTimeStringRole:
        return row.sentTime;
    case AcknowledgedRole:
        return row.acknowledged;
    case AcknowledgedTimeStringRole:
        return row.acknowledgedTime;
    default:
        return {};
    }
}

QHash<int, QByteArray> CommandTracker::roleNames() const {
    return {{UplinkIdRole, "uplinkId"},
            {CommandStringRole, "commandString"},
            {SentTimeStringRole, "sentTimeString"},
            {AcknowledgedRole, "acknowledged"},
            {AcknowledgedTimeStringRole, "acknowledgedTimeString"}};
}

void CommandTracker::newCommandSent(uint16_t uplinkId, const QString& commandString,
                                    const QString& sentTimestampString) {
    for (int row = 0; row < m_rows.size(); ++row) {
        TrackedCommand& listed = m_rows[row];
        if (listed.uplinkId != uplinkId) {
            continue;
        }
        if (listed.acknowledged) {
            qWarning() << "The command with this uplink ID has already been acknowledged";
        }
        if (listed.commandText != commandString) {
            qWarning() << "Different commandString: (old:" << listed.commandText << ", new:" << commandString
                       << ") for the same uplinkID:" << uplinkId;
        }
        // Replaces the whole row, so an earlier acknowledgement is dropped and the command waits
        // for a new one.
        listed = TrackedCommand{QString(), false, sentTimestampString, commandString, uplinkId};
        emit dataChanged(index(row), index(row));
        return;
    }
    // Makes room before inserting, so with 50 rows listed one goes and the count never passes
    // maxRows.
    while (m_rows.size() >= maxRows) {
        const int dropped = rowToDrop();
        beginRemoveRows(QModelIndex(), dropped, dropped);
        m_rows.remove(dropped);
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.prepend(TrackedCommand{QString(), false, sentTimestampString, commandString, uplinkId});
    endInsertRows();
}

int CommandTracker::rowToDrop() const {
    // Rows are newest first, so searching from the end finds the oldest acknowledged one.
    for (int row = m_rows.size() - 1; row >= 0; --row) {
        if (m_rows.at(row).acknowledged) {
            return row;
        }
    }
    return m_rows.size() - 1;
}

void CommandTracker::newCommandAcknowledged(uint16_t uplinkId, const QString& ackTimestampString) {
    for (int row = 0; row < m_rows.size(); ++row) {
        TrackedCommand& listed = m_rows[row];
        // An unknown ID changes nothing, and a repeated acknowledgement keeps the time of the
        // first.
        if (listed.uplinkId == uplinkId && !listed.acknowledged) {
            listed.acknowledged = true;
            listed.acknowledgedTime = ackTimestampString;
            emit dataChanged(index(row), index(row));
            return;
        }
    }
}
