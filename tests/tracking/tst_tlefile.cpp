/*
 * Tests the search for one satellite's two lines in a text file and the loading of them into an
 * ElementSet. The tests that need a file first put it into a temporary directory shared by the
 * whole class, then hand its path and a catalogue number to TleFile. findLines is judged by the
 * raw lines it returns, with an empty list meaning no usable pair. load is judged by its bool and,
 * on success, by two decoded fields.
 */
#include "tracking/TleFile.h"
#include "tracking/TwoLineElements.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kIss1 = "1 25544U 98067A   20025.38759032 -.00046118  00000-0 -83050-3 0  9997";
const QString kIss2 = "2 25544  51.6477 339.9669 0005669 191.0731 315.2829 15.49096837209727";
const QString kNoaa1 = "1 33591U 09005A   20024.58165203  .00000030  00000-0  41412-4 0  9992";
const QString kNoaa2 = "2 33591  99.1932  26.1731 0014782 120.1224 240.1413 14.12393055564687";

// The same pair under another catalogue number, checksums mended.
QStringList renumbered(const QString& field) {
    // The field must be exactly five characters, or the columns behind it shift and the digit
    // lands in the wrong place. The old digit is still at column 68 when checksum runs, so the
    // result depends on checksum leaving that column out.
    QStringList pair;
    for (QString line : {kIss1, kIss2}) {
        line.replace(2, 5, field);
        line[68] = QChar('0' + TwoLineElements::checksum(line.toStdString()));
        pair << line;
    }
    return pair;
}

} // namespace

class TestTleFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString write(const QStringList& lines) {
        // The counter gives each call a file of its own, so the rows of a data-driven test cannot
        // read one another's lines. The path is returned even if the file could not be opened.
        static int count = 0;
        const QString path = dir_.filePath(QStringLiteral("elements%1.txt").arg(++count));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            file.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
        }
        return path;
    }

private slots:
    void findsThePair_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("satId");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("three-line entries")
            << QStringList{"NOAA 19", kNoaa1, kNoaa2, "ISS (ZARYA)", kIss1, kIss2} << 25544
            << QStringList{kIss1, kIss2};
        QTest::newRow("broken pair, then a name line, then the pair")
            << QStringList{kIss1, "ISS (ZARYA)", kIss1, kIss2} << 25544 << QStringList{kIss1, kIss2};
        QTest::newRow("broken pair directly followed by the pair")
            << QStringList{kIss1, kIss1, kIss2} << 25544 << QStringList{kIss1, kIss2};
        QTest::newRow("line 2 of another satellite")
            << QStringList{kIss1, kNoaa2, kNoaa1, kNoaa2} << 25544 << QStringList{};
        QTest::newRow("not in the file") << QStringList{kNoaa1, kNoaa2} << 25544 << QStringList{};
        // The pair inside is intact, yet nothing may be found: a page saved in place of element
        // data is refused as a whole.
        QTest::newRow("HTML page") << QStringList{"<!DOCTYPE html>", "<html>", kIss1, kIss2, "</html>"}
                                   << 25544 << QStringList{};
        // Numbers are compared by value, so 5 has to match the field 00005.
        QTest::newRow("number written with leading zeros")
            << (renumbered("54321") + renumbered("00005")) << 5 << renumbered("00005");
        QTest::newRow("number is not a prefix") << renumbered("54321") << 5432 << QStringList{};
        // A stands for 10 in front of four digits: 10 * 10000 + 123 = 100123. The next row asks
        // for 10123, which is what A counted as 1 would give.
        QTest::newRow("Alpha-5 number")
            << (QStringList{kNoaa1, kNoaa2} + renumbered("A0123")) << 100123 << renumbered("A0123");
        QTest::newRow("Alpha-5 is not the plain number") << renumbered("A0123") << 10123 << QStringList{};
    }

    void findsThePair() {
        QFETCH(QStringList, lines);
        QFETCH(int, satId);
        QFETCH(QStringList, expected);
        QCOMPARE(TleFile::findLines(write(lines), satId), expected);
    }

    // A damaged file, a line of 10 MB among the element sets: skipped with a
    // warning naming the file and the line, and the search goes on.
    void skipsAnOverlongLine() {
        const QString path = write({kNoaa1, QString(10 << 20, QLatin1Char('9')), kIss1, kIss2});
        // The expectation must be set before the search runs, and the test fails if the message
        // does not come. Lines are counted from 1, so the second one is reported.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(path + ": line 2 is longer than 1024 bytes, skipped"));
        QCOMPARE(TleFile::findLines(path, 25544), (QStringList{kIss1, kIss2}));
    }

    void findsNothingInAMissingFile() {
        QVERIFY(TleFile::findLines(dir_.filePath(QStringLiteral("absent.txt")), 25544).isEmpty());
    }

    void readsWindowsLineEnds() {
        const QString path = dir_.filePath(QStringLiteral("crlf.txt"));
        QFile file(path);
        // Opened without the Text flag so that the bytes \r\n reach the disk unchanged on each
        // platform.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((kIss1 + "\r\n" + kIss2 + "\r\n").toLatin1());
        // Closing flushes the buffered bytes before load opens the same path.
        file.close();
        ElementSet elements;
        QVERIFY(TleFile::load(path, 25544, elements));
    }

    void loadsOnlyCheckedPairs_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("loaded");
        QString wrongChecksum = kIss2;
        wrongChecksum[68] = QLatin1Char('0');
        QString classified = kIss1;
        // Letters add nothing to the checksum, so this line still has a valid one and must be
        // refused for its column 7.
        classified[7] = QLatin1Char('C');
        QTest::newRow("valid") << QStringList{kIss1, kIss2} << true;
        QTest::newRow("wrong checksum") << QStringList{kIss1, wrongChecksum} << false;
        QTest::newRow("classified") << QStringList{classified, kIss2} << false;
        QTest::newRow("long lines are cut at column 69")
            << QStringList{kIss1 + "  extra", kIss2 + "      0.0   1440.0   360.0"} << true;
    }

    void loadsOnlyCheckedPairs() {
        QFETCH(QStringList, lines);
        QFETCH(bool, loaded);
        ElementSet elements;
        QCOMPARE(TleFile::load(write(lines), 25544, elements), loaded);
        // The fields are compared only after a successful load; what elements holds after a
        // refusal is left open.
        if (loaded) {
            QCOMPARE(elements.catalogueNumber, 25544L);
            QCOMPARE(elements.meanMotionRevPerDay, 15.49096837);
        }
    }
};

QTEST_GUILESS_MAIN(TestTleFile)
#include "tst_tlefile.moc"
