#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVector>

#include <cstdint>

// The uplink commands that went out, newest first, and whether the satellite
// acknowledged them. Each uplink ID is listed once: sending an ID again
// refreshes its row in place.
class CommandTracker : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        UplinkIdRole = Qt::UserRole + 1,
        CommandStringRole,
        SentTimeStringRole,
        AcknowledgedRole,
        AcknowledgedTimeStringRole
    };

    static constexpr int maxRows = 50;

    explicit CommandTracker(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void newCommandSent(uint16_t uplinkId, const QString& commandString, const QString& sentTimestampString);
    void newCommandAcknowledged(uint16_t uplinkId, const QString& ackTimestampString);

private:
    struct TrackedCommand {
        QString acknowledgedTime;
        bool acknowledged = false;
        QString sentTime;
        QString commandText;
        uint16_t uplinkId = 0;
    };

    // The row that makes room for a new one: the oldest acknowledged, else the oldest.
    int rowToDrop() const;

    QVector<TrackedCommand> m_rows;
};
