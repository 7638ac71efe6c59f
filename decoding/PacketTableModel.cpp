/*
 * Holds the latest announced packets in a list and serves them to QML by role, whatever the
 * column. newPacket counts a packet, makes room if the list is full and inserts it at one end; a
 * one-second timer sets the count back to zero. Lookups by row number go through hasRow, so a row
 * that has since gone gives an empty result.
 */
#include "decoding/PacketTableModel.h"

#include <QClipboard>

PacketTableModel::PacketTableModel(QClipboard* clipboard, QObject* parent)
    : QAbstractTableModel(parent), m_clipboard(clipboard) {
    m_secondTimer.setInterval(1000);
    connect(&m_secondTimer, &QTimer::timeout, this, &PacketTableModel::resetPacketsPerSecond);
    m_secondTimer.start();
}

int PacketTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

// The QML table shows six columns; every cell reads its row by role.
int PacketTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 6;
}

Qt::ItemFlags PacketTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !hasRow(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant PacketTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !hasRow(index.row()))
        return QVariant();
    const AnnouncedPacket& row = m_rows.at(index.row());
    switch (role) {
    case TimestampRole:
        return row.timestamp;
    case SourceRole:
        return row.source;
    case TypeRole:
        return row.type;
    case EncodingRole:
        return row.encoding;
    case AuthRole:
        return row.auth;
    case SatelliteRole:
        return row.satellite;
    case DecodedDataRole:
        return row.decoded;
    case PacketRole:
        return row.packet;
    case RssiRole:
        return row.rssi;
    // The display role ends here too, so a view that doesn't ask for the roles above shows empty
    // cells.
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> PacketTableModel::roleNames() const {
    // QML reaches a value only by these names, so a role added to data needs an entry here as
    // well.
    return {
        {TimestampRole, "timestamp"},     {SourceRole, "source"}, {TypeRole, "type"},
        {EncodingRole, "encoding"},       {AuthRole, "auth"},     {SatelliteRole, "satellite"},
        {DecodedDataRole, "decodedData"}, {PacketRole, "packet"}, {RssiRole, "rssi"},
    };
}

void PacketTableModel::setInsertAtEnd(bool value) {
    // Only packets still to come are affected; rows already held keep their order.
    m_insertAtEnd = value;
    emit insertAtEndChanged(value);
}

void PacketTableModel::setSelectedRow(int value) {
    // Without this check a QML binding that writes the value back on each change signal could go
    // round in a loop.
    if (value == m_selectedRow)
        return;
    m_selectedRow = value;
    emit selectedRowChanged(value);
}

QStringList PacketTableModel::detailedInformation(int index) const {
    if (!hasRow(index))
        return {};
    const AnnouncedPacket& row = m_rows.at(index);
    return {row.timestamp, row.source,    row.type,    row.encoding,
            row.auth,      row.satellite, row.decoded, row.readable};
}

QString PacketTableModel::readableQString(int index) const {
    return hasRow(index) ? m_rows.at(index).readable : QString();
}

QVariant PacketTableModel::getPacket(int index) const {
    return hasRow(index) ? m_rows.at(index).packet : QVariant();
}

QString PacketTableModel::getSatelliteName(int index) const {
    return hasRow(index) ? m_rows.at(index).satellite : QString();
}

void PacketTableModel::copyToClipboard(int index) const {
    if (hasRow(index) && m_clipboard)
        m_clipboard->setText(m_rows.at(index).decoded);
}

void PacketTableModel::newPacket(const QString& timestamp, const QString& source, const QString& type,
                                 const QString& encoding, const QString& authQString,
                                 const QString& satelliteString, const QString& decodedQString,
                                 const QString& readableQString, const QVariant& packet, int rssi) {
    // This goes out before the row exists: a directly connected slot that reads the table still
    // finds it without this packet.
    emit packetAdded(packet);
    ++m_currentPPS;
    emit currentPPSChanged(m_currentPPS);

    const AnnouncedPacket row{timestamp,      source,          type,   encoding, authQString, satelliteString,
                              decodedQString, readableQString, packet, rssi};
    if (m_insertAtEnd) {
        // The row at the far end goes first, so the list never exceeds maxRows. With 200 rows, row
        // 0 is removed, the others move up by one, and the new packet becomes row 199.
        if (m_rows.size() >= maxRows) {
            beginRemoveRows(QModelIndex(), 0, 0);
            m_rows.removeFirst();
            endRemoveRows();
        }
        // Views need the index the row will have, so the size is taken before the append and after
        // any removal.
        beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
        m_rows.append(row);
        endInsertRows();
    } else {
        if (m_rows.size() >= maxRows) {
            // Here the new packet takes row 0, so a full list loses row 199 instead.
            beginRemoveRows(QModelIndex(), m_rows.size() - 1, m_rows.size() - 1);
            m_rows.removeLast();
            endRemoveRows();
        }
        beginInsertRows(QModelIndex(), 0, 0);
        m_rows.prepend(row);
        endInsertRows();
    }
}

void PacketTableModel::resetPacketsPerSecond() {
    // The count climbs from zero within each timer period, so it is a running number and not an
    // average.
    m_currentPPS = 0;
    emit currentPPSChanged(0);
}
