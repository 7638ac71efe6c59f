/*
 * Declares the table model behind the packet page. Packets come in through the newPacket slot,
 * which takes the same arguments as the PacketDecoder signal of that name, and are read by role
 * from a QML view or by row number through the invokable methods.
 */
#pragma once

#include "decoding/AnnouncedPacket.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

class QClipboard;

// The most recent announced packets for the packet page, newest first unless
// insertAtEnd is set. Also counts the packets of the current second.
class PacketTableModel : public QAbstractTableModel {
    Q_OBJECT
    Q_PROPERTY(bool insertAtEnd READ insertAtEnd WRITE setInsertAtEnd NOTIFY insertAtEndChanged)
    Q_PROPERTY(int currentPPS READ currentPPS NOTIFY currentPPSChanged)
    Q_PROPERTY(int selectedRow READ selectedRow WRITE setSelectedRow NOTIFY selectedRowChanged)

public:
    enum Roles {
        // Values above Qt::UserRole can't collide with the roles Qt itself defines.
        TimestampRole = Qt::UserRole + 1,
        SourceRole,
        TypeRole,
        EncodingRole,
        AuthRole,
        SatelliteRole,
        DecodedDataRole,
        PacketRole,
        RssiRole,
    };

    // Bounds the memory used in a long reception; each packet beyond it pushes out one row.
    static constexpr int maxRows = 200;

    // The clipboard must outlive the model; with a null one copyToClipboard does nothing.
    explicit PacketTableModel(QClipboard* clipboard, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool insertAtEnd() const { return m_insertAtEnd; }
    void setInsertAtEnd(bool value);
    int currentPPS() const { return m_currentPPS; }
    int selectedRow() const { return m_selectedRow; }
    void setSelectedRow(int value);

    // Time stamp, source, type, encoding, authentication, satellite, decoded
    // data and readable text of the row; empty for a row that does not exist.
    Q_INVOKABLE QStringList detailedInformation(int index) const;
    // This and the next two return an empty value for a row that does not exist.
    Q_INVOKABLE QString readableQString(int index) const;
    Q_INVOKABLE QVariant getPacket(int index) const;
    Q_INVOKABLE QString getSatelliteName(int index) const;
    Q_INVOKABLE void copyToClipboard(int index) const;

public slots:
    void newPacket(const QString& timestamp, const QString& source, const QString& type,
                   const QString& encoding, const QString& authQString, const QString& satelliteString,
                   const QString& decodedQString, const QString& readableQString, const QVariant& packet,
                   int rssi);

signals:
    void insertAtEndChanged(bool value);
    void currentPPSChanged(int value);
    void selectedRowChanged(int value);
    void packetAdded(const QVariant& packet);

private:
    // Row numbers from QML may be negative or outdated, so test them here before using m_rows.at,
    // which requires a valid index.
    bool hasRow(int index) const { return index >= 0 && index < m_rows.size(); }
    void resetPacketsPerSecond();

    QList<AnnouncedPacket> m_rows;
    bool m_insertAtEnd = false;
    // No row has the number -1, so nothing is selected at first.
    int m_selectedRow = -1;
    int m_currentPPS = 0;
    QClipboard* m_clipboard;
    // As a child of the model the timer follows it if the model is moved to another thread.
    QTimer m_secondTimer{this};
};
