/*
 * Feeds in-memory buffers to a line reader limited to eight bytes and checks the lines it returns,
 * the warnings it raises for longer ones and the line number it reports. Each table row pairs an
 * input with the lines expected back and the numbers of the lines expected to be skipped.
 */
#include "app/BoundedLineReader.h"

#include <QBuffer>
#include <QtTest>

namespace {

constexpr int kMaxLineBytes = 8;

} // namespace

class TestBoundedLineReader : public QObject {
    Q_OBJECT

private slots:
    void readsLinesThatFitAndSkipsLongerOnes_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("skippedLines");
        QTest::newRow("line ends of both kinds, last line open")
            << QByteArray("ab\ncd\r\nlast") << QStringList{"ab", "cd", "last"} << QList<int>{};
        QTest::newRow("empty lines") << QByteArray("\n\r\nx\n") << QStringList{"", "", "x"} << QList<int>{};
        // The line end does not count towards the limit: eight bytes pass with \r\n behind them
        // and also at the open end of the input.
        QTest::newRow("exactly the limit")
            << QByteArray("12345678\r\n12345678") << QStringList{"12345678", "12345678"} << QList<int>{};
        QTest::newRow("one byte over") << QByteArray("123456789\nok\n") << QStringList{"ok"} << QList<int>{1};
        QTest::newRow("two bytes over")
            << QByteArray("1234567890\nok\n") << QStringList{"ok"} << QList<int>{1};
        QTest::newRow("a megabyte, then more lines")
            << QByteArray(1 << 20, '\t') + "\nok\n" + QByteArray(100, 'x') + "\nend"
            << QStringList{"ok", "end"} << QList<int>{1, 3};
        QTest::newRow("overlong last line")
            << QByteArray("ok\n") + QByteArray(200000, '7') << QStringList{"ok"} << QList<int>{2};
    }

    void readsLinesThatFitAndSkipsLongerOnes() {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, skippedLines);
        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // Announced before reading starts, because QtTest fails a test whose expected message
        // never arrives. So the list also proves that each skip was reported.
        for (const int number : skippedLines) {
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("frames.txt: line %1 is longer than 8 "
                                                           "bytes, skipped")
                                                .arg(number)));
        }
        BoundedLineReader reader(buffer, QStringLiteral("frames.txt"), kMaxLineBytes);
        QStringList read;
        QByteArray line;
        while (reader.readLine(line))
            read << QString::fromLatin1(line);
        QCOMPARE(read, lines);
        // At the end of the input a further call must keep returning false.
        QVERIFY(!reader.readLine(line));
    }

    void numbersTheLineLastRead() {
        QByteArray input("a\n123456789012\nb\n");
        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        BoundedLineReader reader(buffer, QStringLiteral("-"), kMaxLineBytes);
        QByteArray line;
        QVERIFY(reader.readLine(line));
        QCOMPARE(reader.lineNumber(), 1);
        QTest::ignoreMessage(QtWarningMsg, "-: line 2 is longer than 8 bytes, skipped");
        QVERIFY(reader.readLine(line));
        QCOMPARE(line, QByteArray("b"));
        QCOMPARE(reader.lineNumber(), 3);
    }
};

QTEST_GUILESS_MAIN(TestBoundedLineReader)
#include "tst_boundedlinereader.moc"
