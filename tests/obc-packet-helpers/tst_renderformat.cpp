/*
 * Checks the text helpers for times, scaled integers and file types by table: a row gives a raw
 * number and the exact string expected for it. The calls share no state, so rows can be added in
 * any order. Qt Test runs a test function once for each row of the function with the same name and
 * the suffix _data.
 */
#include "obc-packet-helpers/ReadableFormat.h"
#include "obc-packet-helpers/SubRecordRenderer.h"

#include <QtTest>

#include <limits>

using namespace k1obc;

// The number and time forms every readable text is written in.
class TestRenderFormat : public QObject {
    Q_OBJECT

private slots:
    // The on-board time stamp is signed: from 2^31 up it lies before 1970.
    void isoTimestamp_data() {
        QTest::addColumn<quint32>("timestamp");
        QTest::addColumn<QString>("text");
        // The u suffix matters: Qt Test compares the type of a value with that of its column, and
        // a plain int does not match quint32.
        QTest::newRow("epoch") << 0u << "1970-01-01T00:00:00Z";
        QTest::newRow("example") << 1614600000u << "2021-03-01T12:00:00Z";
        QTest::newRow("2^31 - 1") << 2147483647u << "2038-01-19T03:14:07Z";
        // Read as signed, 2^31 is -2147483648 seconds; 2^32 - 1 is -1, one second before the
        // epoch.
        QTest::newRow("2^31") << 2147483648u << "1901-12-13T20:45:52Z";
        QTest::newRow("2^32 - 1") << 4294967295u << "1969-12-31T23:59:59Z";
    }
    void isoTimestamp() {
        QFETCH(quint32, timestamp);
        QFETCH(QString, text);
        QCOMPARE(ReadableFormat::isoTimestamp(timestamp), text);
    }

    void tenths_data() {
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("-5") << -5 << "-0.5";
        // A whole result loses its decimal point: 200 gives 20, not 20.0.
        QTest::newRow("200") << 200 << "20";
        QTest::newRow("-123") << -123 << "-12.3";
        QTest::newRow("250") << 250 << "25";
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("largest 16-bit") << 32767 << "3276.7";
        QTest::newRow("smallest 16-bit") << -32768 << "-3276.8";
    }
    void tenths() {
        QFETCH(int, raw);
        QFETCH(QString, text);
        QCOMPARE(ReadableFormat::tenths(raw), text);
    }

    // At most six significant digits, rounded; exponent form only beyond them.
    void thousandths_data() {
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("21500") << 21500 << "21.5";
        QTest::newRow("-403") << -403 << "-0.403";
        // 3383.809 has seven digits and is rounded to 3383.81. The row after it, 2147483.647, has
        // seven digits before the point alone and so takes the exponent form.
        QTest::newRow("seven digits") << 3383809 << "3383.81";
        QTest::newRow("largest int") << std::numeric_limits<int>::max() << "2.14748e+06";
    }
    void thousandths() {
        QFETCH(int, raw);
        QFETCH(QString, text);
        QCOMPARE(ReadableFormat::thousandths(raw), text);
    }

    void fileTypeName_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Deleted";
        QTest::newRow("1") << 1 << "Text";
        QTest::newRow("20") << 20 << "Custom";
        QTest::newRow("21") << 21 << "Spectrum";
        QTest::newRow("22") << 22 << "UniversalMeasurement";
        QTest::newRow("information table") << 255 << "UNKNOWN";
        // 2 lies in the gap between 1 and 20; it must not fall back to a neighbouring name.
        QTest::newRow("2") << 2 << "UNKNOWN";
    }
    void fileTypeName() {
        QFETCH(int, fileType);
        QFETCH(QString, name);
        QCOMPARE(SubRecordRenderer::fileTypeName(fileType), name);
    }
};

QTEST_GUILESS_MAIN(TestRenderFormat)
#include "tst_renderformat.moc"
