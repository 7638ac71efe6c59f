/*
 * Drives a CommandQueue without a connection or a timer: commands go in with a repeat count and a
 * send time, and `takeDue` hands them out one transmission at a time for whatever time it is
 * given. The tests pin the order, the text shown to the user and the uplink IDs, which are
 * assigned when a command is taken and not when it is queued.
 */
#include "gnd/CommandQueue.h"

#include <QtTest>

namespace {

const QDateTime kLongAgo = QDateTime::fromSecsSinceEpoch(0);
const QDateTime kFarFuture(QDate(2100, 1, 1), QTime(12, 0));

// A 22-byte frame whose first byte tells it apart from the others. It must not be empty, because
// an empty frame is how the queue says that nothing is due.
QByteArray frameOf(char type) {
    return QByteArray(1, type) + QByteArray(21, '\0');
}

// Takes everything that is due and lists it as "description #ID".
QStringList takeAll(CommandQueue& queue) {
    QStringList taken;
    // Each repeat is a separate take, so a command queued twice over appears twice in the list.
    for (DueCommand due; !(due = queue.takeDue(QDateTime::currentDateTime())).frame.isEmpty();) {
        taken << QStringLiteral("%1 #%2").arg(due.description).arg(due.uplinkId);
    }
    return taken;
}

} // namespace

class TestCommandQueue : public QObject {
    Q_OBJECT

private slots:
    // B and C share a send time and keep their order of arrival, while A was queued first but is
    // due later. A repeat count of 0 queues nothing. Times already past are shown as ASAP.
    void ordersBySendTimeThenArrival() {
        CommandQueue queue;
        queue.insertCommand(1, frameOf(1), QStringLiteral("A"), QDateTime::fromSecsSinceEpoch(10));
        queue.insertCommand(1, frameOf(2), QStringLiteral("B"), QDateTime::fromSecsSinceEpoch(5));
        queue.insertCommand(2, frameOf(3), QStringLiteral("C"), QDateTime::fromSecsSinceEpoch(5));
        queue.insertCommand(0, frameOf(4), QStringLiteral("never"), kLongAgo);
        QCOMPARE(queue.displayLines(), (QStringList{"B (x1) @ASAP", "C (x2) @ASAP", "A (x1) @ASAP"}));
        QCOMPARE(takeAll(queue), (QStringList{"B #1", "C #2", "C #2", "A #3"}));
        QVERIFY(queue.isEmpty());
        QVERIFY(queue.displayLines().isEmpty());
    }

    void waitsForSendTime() {
        CommandQueue queue;
        queue.insertCommand(1, frameOf(1), QStringLiteral("Later"), kFarFuture);
        queue.insertCommand(1, frameOf(2), QStringLiteral("Now"), kLongAgo);
        QCOMPARE(queue.displayLines(), (QStringList{"Now (x1) @ASAP", "Later (x1) @2100-01-01T12:00:00"}));
        const DueCommand now = queue.takeDue(QDateTime::currentDateTimeUtc());
        QCOMPARE(now.frame, frameOf(2));
        QCOMPARE(now.uplinkId, uint16_t(1));

        // A take that finds nothing due returns empty fields and ID 0, and it uses up no number:
        // the next command still gets 2.
        const DueCommand notYet = queue.takeDue(QDateTime::currentDateTimeUtc());
        QVERIFY(notYet.frame.isEmpty());
        QVERIFY(notYet.description.isEmpty());
        QCOMPARE(notYet.uplinkId, uint16_t(0));
        QCOMPARE(queue.displayLines(), QStringList{"Later (x1) @2100-01-01T12:00:00"});

        // A command is due at its send time exactly, not only after it.
        const DueCommand due = queue.takeDue(kFarFuture);
        QCOMPARE(due.description, QStringLiteral("Later"));
        QCOMPARE(due.uplinkId, uint16_t(2));
    }

    // The line is read after each take, so it shows the repeats still to come: 2, then 1, then the
    // command is gone and the next one moves up.
    void repeatsUnderOneUplinkId() {
        CommandQueue queue;
        queue.insertCommand(3, frameOf(1), QStringLiteral("Ping"), kLongAgo);
        queue.insertCommand(1, frameOf(2), QStringLiteral("Toggle COM"), kFarFuture);
        QStringList firstLines;
        for (int take = 0; take < 3; ++take) {
            QCOMPARE(queue.takeDue(QDateTime::currentDateTime()).uplinkId, uint16_t(1));
            firstLines << queue.displayLines().first();
        }
        QCOMPARE(firstLines,
                 (QStringList{"Ping (x2) @ASAP", "Ping (x1) @ASAP", "Toggle COM (x1) @2100-01-01T12:00:00"}));
    }

    void countsUplinkIds() {
        CommandQueue queue;
        const auto queueAndTake = [&](const QStringList& descriptions) {
            for (const QString& description : descriptions) {
                queue.insertCommand(1, frameOf(1), description, kLongAgo);
            }
            return takeAll(queue);
        };
        // Separately queued commands with the same description share their ID.
        QCOMPARE(queueAndTake({"Ping", "Ping", "Reset COM"}),
                 (QStringList{"Ping #1", "Ping #1", "Reset COM #2"}));
        // The satellite acknowledged up to 41.
        queue.resetUplinkId(41);
        QCOMPARE(queueAndTake({"Reset COM", "Ping"}), (QStringList{"Reset COM #42", "Ping #43"}));
        // IDs have 16 bits, so the one after 65535 is 0. The reset also forgets the last
        // description: this Ping follows another Ping and still gets a new number.
        queue.resetUplinkId(65535);
        QCOMPARE(queueAndTake({"Ping"}), QStringList{"Ping #0"});
        // Clearing keeps the ID but forgets the last description.
        queue.insertCommand(1, frameOf(1), QStringLiteral("Forgotten"), kLongAgo);
        // The cleared command was never taken, so it used no ID, and the next is 1 and not 2.
        queue.clear();
        QVERIFY(queue.isEmpty());
        QVERIFY(queue.displayLines().isEmpty());
        QCOMPARE(queueAndTake({"Ping"}), QStringList{"Ping #1"});
    }
};

QTEST_GUILESS_MAIN(TestCommandQueue)
#include "tst_commandqueue.moc"
