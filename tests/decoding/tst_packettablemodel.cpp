/*
 * Checks the table that shows received packets: insertion at either end, the limit of 200 rows,
 * the data roles, and the signals for added packets, packet rate and selection. Packets are
 * numbered by a helper, so a test can tell from the decoded text which packet is in which row.
 * Unless a test switches to insertion at the end, the newest packet is in row 0. Signal spies are
 * connected just before the step they are to observe, so that their counts cover that step alone.
 */
#include "decoding/PacketTableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Called before main() through the macro below, since the platform is chosen when the QApplication
// is constructed.
void useOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
Q_CONSTRUCTOR_FUNCTION(useOffscreenPlatform)

// Adds packet number n: every text field carries n so that rows can be told apart.
void addPacket(PacketTableModel& model, int n, const QString& auth = QStringLiteral("AUTH")) {
    const QString tag = QString::number(n);
    model.newPacket("2021-03-01T12:00:00Z#" + tag, "SDR 1250 BPS", "Telemetry 1/4", "RA128", auth, "KELP-1",
                    "DECODED" + tag, "readable " + tag, QVariant(n), -70 - n);
}

QString decodedAt(const PacketTableModel& model, int row) {
    return model.data(model.index(row, 0), PacketTableModel::DecodedDataRole).toString();
}

} // namespace

class TestPacketTableModel : public QObject {
    Q_OBJECT

private slots:
    // The columns give row numbers after the 201st packet. With the newest first, the oldest sits
    // in row 199 and is evicted there while the new one enters at 0; with the newest last, it is
    // the other way round.
    void keepsTwoHundredRowsEvictingTheOldest_data() {
        QTest::addColumn<bool>("insertAtEnd");
        QTest::addColumn<int>("evictedRow");
        QTest::addColumn<int>("newestRow");
        QTest::addColumn<int>("oldestRow");
        QTest::newRow("newest first") << false << 199 << 0 << 199;
        QTest::newRow("newest last") << true << 0 << 199 << 0;
    }

    void keepsTwoHundredRowsEvictingTheOldest() {
        QFETCH(bool, insertAtEnd);
        QFETCH(int, evictedRow);
        QFETCH(int, newestRow);
        QFETCH(int, oldestRow);
        PacketTableModel model(QApplication::clipboard());
        model.setInsertAtEnd(insertAtEnd);
        // Packets 0 to 199 fill the table exactly, before the spies exist, so that these record
        // only the overflow.
        for (int n = 0; n < PacketTableModel::maxRows; ++n)
            addPacket(model, n);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        addPacket(model, 200);

        QCOMPARE(model.rowCount(), 200);
        QCOMPARE(removed.count(), 1);
        // Arguments 1 and 2 of rowsRemoved are the first and last row, so equal values mean a
        // single row went.
        QCOMPARE(removed.at(0).at(1).toInt(), evictedRow);
        QCOMPARE(removed.at(0).at(2).toInt(), evictedRow);
        QCOMPARE(inserted.count(), 1);
        // A new row 199 at the end shows that the eviction comes first; inserting before removing
        // would have reported row 200.
        QCOMPARE(inserted.at(0).at(1).toInt(), newestRow);
        QCOMPARE(decodedAt(model, newestRow), QStringLiteral("DECODED200"));
        // Packet 0 is the one evicted, which leaves packet 1 as the oldest.
        QCOMPARE(decodedAt(model, oldestRow), QStringLiteral("DECODED1"));
    }

    void changingTheInsertionEndKeepsTheRowOrder() {
        PacketTableModel model(QApplication::clipboard());
        addPacket(model, 1);
        addPacket(model, 2);
        QSignalSpy changed(&model, &PacketTableModel::insertAtEndChanged);
        model.setInsertAtEnd(true);
        model.setInsertAtEnd(true);
        // The second call changed nothing and still signalled, unlike setSelectedRow(), which
        // stays silent for an equal value.
        QCOMPARE(changed.count(), 2);
        addPacket(model, 3);
        // The rows were 2, 1 before the switch. They are not turned round; only packet 3 goes to
        // the new end.
        QCOMPARE(decodedAt(model, 0), QStringLiteral("DECODED2"));
        QCOMPARE(decodedAt(model, 1), QStringLiteral("DECODED1"));
        QCOMPARE(decodedAt(model, 2), QStringLiteral("DECODED3"));
    }

    void servesEveryRoleByName() {
        PacketTableModel model(QApplication::clipboard());
        addPacket(model, 7);
        const QHash<int, QByteArray> names = model.roleNames();
        const QMap<QByteArray, QVariant> expected{
            {"timestamp", "2021-03-01T12:00:00Z#7"},
            {"source", "SDR 1250 BPS"},
            {"type", "Telemetry 1/4"},
            {"encoding", "RA128"},
            {"auth", "AUTH"},
            {"satellite", "KELP-1"},
            {"decodedData", "DECODED7"},
            {"packet", 7},
            {"rssi", -77},
        };
        // Equal sizes, together with the loop over the names, make sure that no role is missing or
        // left unexpected.
        QCOMPARE(names.size(), expected.size());
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            QVERIFY2(it.key() > Qt::UserRole && it.key() <= Qt::UserRole + 9, it.value().constData());
            // Column 3 is as good as column 0: the role alone selects the value.
            QCOMPARE(model.data(model.index(0, 3), it.key()), expected.value(it.value()));
        }
        // Nothing is served for the display role, so a view has to ask for the named roles. The
        // next check asks for a row past the end, which gives an invalid value too.
        QVERIFY(!model.data(model.index(0, 0), Qt::DisplayRole).isValid());
        QVERIFY(!model.data(model.index(1, 0), PacketTableModel::SourceRole).isValid());
    }

    void tableShapeAndFlags() {
        PacketTableModel model(QApplication::clipboard());
        addPacket(model, 1);
        const QModelIndex cell = model.index(0, 0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 6);
        // A cell has no children. The model must answer 0 for a valid parent, or views would take
        // the table for a tree.
        QCOMPARE(model.rowCount(cell), 0);
        QCOMPARE(model.columnCount(cell), 0);
        QCOMPARE(model.flags(cell), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    }

    void detailsOfASyncRowHoldAnEmptyAuthentication() {
        PacketTableModel model(QApplication::clipboard());
        model.newPacket("2021-03-01T12:00:00Z", "SDR 1250 BPS", "TX Sync", "-", QString(), "KELP-1", "A39E",
                        "=== Sync packet ===\n\n5000 bps, mode: RA256", QVariant(), 0);
        // The empty authentication keeps its place as the fifth entry; leaving it out would shift
        // the satellite, the data and the text after it.
        QCOMPARE(model.detailedInformation(0),
                 (QStringList{"2021-03-01T12:00:00Z", "SDR 1250 BPS", "TX Sync", "-", "", "KELP-1", "A39E",
                              "=== Sync packet ===\n\n5000 bps, mode: RA256"}));
        QCOMPARE(model.readableQString(0), QStringLiteral("=== Sync packet ===\n\n5000 bps, mode: RA256"));
        QCOMPARE(model.getSatelliteName(0), QStringLiteral("KELP-1"));
        // A sync row carries no packet object, so callers must check validity before converting
        // it.
        QVERIFY(!model.getPacket(0).isValid());
        QVERIFY(model.detailedInformation(1).isEmpty());
    }

    void announcesEachAddedPacket() {
        PacketTableModel model(QApplication::clipboard());
        QSignalSpy added(&model, &PacketTableModel::packetAdded);
        addPacket(model, 4);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).value<QVariant>(), QVariant(4));
    }

    void countsPacketsUntilTheNextSecond() {
        PacketTableModel model(QApplication::clipboard());
        QSignalSpy pps(&model, &PacketTableModel::currentPPSChanged);
        // No event is processed between the two additions, so no tick can
        // fall between them.
        addPacket(model, 1);
        addPacket(model, 2);
        QCOMPARE(model.currentPPS(), 2);
        // Only here does the event loop run, so the tick that resets the count is the next signal
        // after 1 and 2.
        QVERIFY(pps.wait(3000));
        QCOMPARE(pps.count(), 3);
        QCOMPARE(pps.at(0).at(0).toInt(), 1);
        QCOMPARE(pps.at(1).at(0).toInt(), 2);
        QCOMPARE(pps.at(2).at(0).toInt(), 0);
        QCOMPARE(model.currentPPS(), 0);
    }

    void copiesTheDecodedDataOfARow() {
        PacketTableModel model(QApplication::clipboard());
        addPacket(model, 1);
        addPacket(model, 2);
        // Known text in the clipboard keeps an earlier copy from passing for the result.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        model.copyToClipboard(1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("DECODED1"));
        // Row 5 does not exist, and the clipboard keeps what it had.
        model.copyToClipboard(5);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("DECODED1"));
    }

    void selectedRowSignalsOnlyChanges() {
        PacketTableModel model(QApplication::clipboard());
        QSignalSpy selected(&model, &PacketTableModel::selectedRowChanged);
        // -1 is the initial value, so setting it is no change.
        model.setSelectedRow(-1);
        QCOMPARE(selected.count(), 0);
        model.setSelectedRow(3);
        model.setSelectedRow(3);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toInt(), 3);
        QCOMPARE(model.selectedRow(), 3);
    }
};

QTEST_MAIN(TestPacketTableModel)
#include "tst_packettablemodel.moc"
