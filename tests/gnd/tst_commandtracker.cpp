/*
 * Drives the command list model through sending and acknowledging, and checks what a view would
 * see: role values, row order and the model's change signals. A new uplink ID goes in at row 0, so
 * a higher row number means an older command, and the tests for a full list rest on that. An ID
 * already in the list is updated where it stands. Each test builds its own tracker, so no rows
 * carry over.
 */
#include "gnd/CommandTracker.h"
#include "tst_gndconnection/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Goes through index() and data() as a view does, so the tests depend on the model interface
// alone.
QVariant field(const CommandTracker& tracker, int row, CommandTracker::Role role) {
    return tracker.data(tracker.index(row), role);
}

QList<int> idsOf(const CommandTracker& tracker) {
    QList<int> ids;
    for (int row = 0; row < tracker.rowCount(); ++row) {
        ids << field(tracker, row, CommandTracker::UplinkIdRole).toInt();
    }
    return ids;
}

// Rows for IDs 1 to 50; ID 50 is row 0.
void fill(CommandTracker& tracker) {
    // Filling up to maxRows leaves no free row, so the next new ID must push one out. Row and ID
    // add up to 50 afterwards.
    for (int id = 1; id <= CommandTracker::maxRows; ++id) {
        tracker.newCommandSent(uint16_t(id), QStringLiteral("Ping"), QStringLiteral("2026-01-01T00:00:00Z"));
    }
}

} // namespace

class TestCommandTracker : public QObject {
    Q_OBJECT

private slots:
    void exposesRoles() {
        CommandTracker tracker;
        const QHash<int, QByteArray> names = tracker.roleNames();
        // The bare numbers pin the role values themselves: Qt::UserRole is 256, so the first role
        // is 257. Using the enum here would hide a reordering.
        QCOMPARE(names.value(257), QByteArray("uplinkId"));
        QCOMPARE(names.value(258), QByteArray("commandString"));
        QCOMPARE(names.value(259), QByteArray("sentTimeString"));
        QCOMPARE(names.value(260), QByteArray("acknowledged"));
        QCOMPARE(names.value(261), QByteArray("acknowledgedTimeString"));
        QCOMPARE(names.size(), 5);

        tracker.newCommandSent(7, QStringLiteral("Reset COM"), QStringLiteral("2026-12-15T10:00:00Z"));
        QCOMPARE(field(tracker, 0, CommandTracker::UplinkIdRole), QVariant(7));
        QCOMPARE(field(tracker, 0, CommandTracker::CommandStringRole), QVariant("Reset COM"));
        QCOMPARE(field(tracker, 0, CommandTracker::SentTimeStringRole), QVariant("2026-12-15T10:00:00Z"));
        QCOMPARE(field(tracker, 0, CommandTracker::AcknowledgedRole), QVariant(false));
        // An open command gives an empty string for the time, not an invalid variant.
        QCOMPARE(field(tracker, 0, CommandTracker::AcknowledgedTimeStringRole), QVariant(QString()));
        QVERIFY(!tracker.data(tracker.index(0), Qt::DisplayRole).isValid());
        // The model is a flat list, so a row must report no children of its own.
        QCOMPARE(tracker.rowCount(tracker.index(0)), 0);
    }

    void dropsOldestRowWhenFull() {
        CommandTracker tracker;
        fill(tracker);
        // The spies start after fill(), otherwise its 50 insertions would be counted too.
        QSignalSpy removed(&tracker, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&tracker, &QAbstractItemModel::rowsInserted);
        tracker.newCommandSent(51, QStringLiteral("Ping"), QString());
        QCOMPARE(tracker.rowCount(), 50);
        QCOMPARE(removed.size(), 1);
        // Argument 1 is the first removed row. ID 1 was sent first and sits at 50 - 1 = 49.
        QCOMPARE(removed.at(0).at(1).toInt(), 49);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(idsOf(tracker).first(), 51);
        QVERIFY(!idsOf(tracker).contains(1));
    }

    void dropsOldestAcknowledgedRowFirst() {
        CommandTracker tracker;
        fill(tracker);
        // Rows 10 and 30 hold IDs 40 and 20.
        tracker.newCommandAcknowledged(40, QStringLiteral("t"));
        // ID 20 is acknowledged last but sent earlier than 40. Its removal from row 30 shows that
        // the position in the list decides, not the order of acknowledgement.
        tracker.newCommandAcknowledged(20, QStringLiteral("t"));
        QSignalSpy removed(&tracker, &QAbstractItemModel::rowsRemoved);
        tracker.newCommandSent(51, QStringLiteral("Ping"), QString());
        QCOMPARE(removed.at(0).at(1).toInt(), 30);
        QVERIFY(!idsOf(tracker).contains(20));
        QVERIFY(idsOf(tracker).contains(40));
        // ID 1 is the oldest of all, but it is still unacknowledged and so outlives an
        // acknowledged row.
        QVERIFY(idsOf(tracker).contains(1));
    }

    void resendRefreshesRowInPlace() {
        CommandTracker tracker;
        tracker.newCommandSent(7, QStringLiteral("Ping"), QStringLiteral("first"));
        tracker.newCommandSent(8, QStringLiteral("Reset COM"), QStringLiteral("first"));
        QSignalSpy changed(&tracker, &QAbstractItemModel::dataChanged);
        // This must stand before the call that warns. The text has to match exactly, spaces
        // included, and the test fails if the warning does not come.
        QTest::ignoreMessage(
            QtWarningMsg,
            "Different commandString: (old: \"Ping\" , new: \"Toggle COM\" ) for the same uplinkID: 7");
        tracker.newCommandSent(7, QStringLiteral("Toggle COM"), QStringLiteral("second"));
        // The resent ID 7 keeps row 1 behind 8 and does not move to the top.
        QCOMPARE(idsOf(tracker), (QList<int>{8, 7}));
        QCOMPARE(field(tracker, 1, CommandTracker::CommandStringRole), QVariant("Toggle COM"));
        QCOMPARE(field(tracker, 1, CommandTracker::SentTimeStringRole), QVariant("second"));
        // New text and new time are announced together in one signal.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    }

    void acknowledgesOnce() {
        CommandTracker tracker;
        tracker.newCommandSent(7, QStringLiteral("Ping"), QStringLiteral("sent"));
        QSignalSpy changed(&tracker, &QAbstractItemModel::dataChanged);
        LogCapture log;
        tracker.newCommandAcknowledged(7, QStringLiteral("2026-12-15T10:00:05Z"));
        // The first acknowledgement wins: this one changes neither the time nor the signal count.
        tracker.newCommandAcknowledged(7, QStringLiteral("later"));
        // An ID that is not in the list is passed over without a new row or a warning.
        tracker.newCommandAcknowledged(9, QStringLiteral("never sent"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(field(tracker, 0, CommandTracker::AcknowledgedRole), QVariant(true));
        QCOMPARE(field(tracker, 0, CommandTracker::AcknowledgedTimeStringRole),
                 QVariant("2026-12-15T10:00:05Z"));
        QCOMPARE(field(tracker, 0, CommandTracker::SentTimeStringRole), QVariant("sent"));
        QCOMPARE(tracker.rowCount(), 1);
        // Checked before the resend below, whose warning would also land in the log.
        QVERIFY(log.messages(QtWarningMsg).isEmpty());

        QTest::ignoreMessage(QtWarningMsg, "The command with this uplink ID has already been acknowledged");
        tracker.newCommandSent(7, QStringLiteral("Ping"), QStringLiteral("again"));
        // Sending again under an acknowledged ID opens the command anew and clears the old
        // acknowledgement time.
        QCOMPARE(field(tracker, 0, CommandTracker::AcknowledgedRole), QVariant(false));
        QCOMPARE(field(tracker, 0, CommandTracker::AcknowledgedTimeStringRole), QVariant(QString()));
    }
};

QTEST_GUILESS_MAIN(TestCommandTracker)
#include "tst_commandtracker.moc"
