/*
 * Tests the checking, parsing and catalogue number coding of two-line element sets. Nearly all
 * cases start from one valid pair, kIss1 and kIss2, and overwrite a few columns of it, so a single
 * field decides the outcome. check judges a pair, while parse only reads it and is also given
 * lines whose checksum no longer fits. Columns are counted from 0, which puts the checksum at 68.
 */
#include "tracking/TwoLineElements.h"

#include <QtTest>

namespace {

const std::string kIss1 = "1 25544U 98067A   20025.38759032 -.00046118  00000-0 -83050-3 0  9997";
const std::string kIss2 = "2 25544  51.6477 339.9669 0005669 191.0731 315.2829 15.49096837209727";

std::string replaced(std::string line, size_t column, const std::string& text) {
    // The text replaces as many characters as it has, so the columns behind it stay in place. It
    // has to fit within the line, or the line grows.
    line.replace(column, text.size(), text);
    return line;
}

// Sets column 68 to the line's checksum.
std::string withChecksum(std::string line) {
    line[68] = static_cast<char>('0' + TwoLineElements::checksum(line));
    return line;
}

} // namespace

class TestTwoLineElements : public QObject {
    Q_OBJECT

private slots:
    void check_data() {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<bool>("accepted");
        // The strings are turned into QString because the columns were declared with that type;
        // check() turns them back.
        auto row = [](const char* name, const std::string& l1, const std::string& l2, bool accepted) {
            QTest::newRow(name) << QString::fromStdString(l1) << QString::fromStdString(l2) << accepted;
        };
        row("valid pair", kIss1, kIss2, true);
        row("wrong checksum in line 1", replaced(kIss1, 68, "8"), kIss2, false);
        row("wrong checksum in line 2", kIss1, replaced(kIss2, 68, "0"), false);
        // A letter counts nothing in the checksum, so only the column test
        // can catch it.
        row("classified set", replaced(kIss1, 7, "C"), kIss2, false);
        // Both checksums are right here, so only a comparison of the two catalogue numbers can
        // refuse the pair. The rows below renew the checksum for the same reason wherever a
        // changed digit would upset it.
        row("other satellite in line 2", kIss1, withChecksum(replaced(kIss2, 2, "25545")), false);
        // Both lines are valid by themselves; only the leading 1 and 2 tell that their order is
        // wrong.
        row("lines swapped", kIss2, kIss1, false);
        // 68 characters leave out just the checksum column.
        row("line 2 cut short", kIss1, kIss2.substr(0, 68), false);
        row("ephemeris type 1", withChecksum(replaced(kIss1, 62, "1")), kIss2, false);
        row("missing decimal point", withChecksum(replaced(kIss1, 23, "0")), kIss2, false);
        // Each field in the form the format defines, within the range of an orbit.
        const auto line1With = [](size_t column, const char* text) {
            return withChecksum(replaced(kIss1, column, text));
        };
        const auto line2With = [](size_t column, const char* text) {
            return withChecksum(replaced(kIss2, column, text));
        };
        // The decimal point is at its proper column 23, and a general number parser would read
        // 1e300. The field must hold digits only.
        row("epoch day with an exponent", line1With(20, "  1.e300    "), kIss2, false);
        row("epoch day 0", line1With(20, "000.00000000"), kIss2, false);
        row("epoch day 367", line1With(20, "367.00000000"), kIss2, false);
        // The last step before the end of day 366, the longest year. Together with the row above
        // it sets the upper limit between 366.99999999 and 367.
        row("epoch day 366.99999999", line1With(20, "366.99999999"), kIss2, true);
        row("two decimal points", line1With(20, "025.3875.032"), kIss2, false);
        row("exponent field without its digit", line1With(53, "-83050-x"), kIss2, false);
        // Eccentricity has no printed decimal point: its seven digits follow an implied "0.", so
        // there is no place for a sign.
        row("negative eccentricity", kIss1, line2With(26, "-005669"), false);
        row("inclination beyond half a turn", kIss1, line2With(8, "180.0001"), false);
        row("negative mean anomaly", kIss1, line2With(43, "-15.2829"), false);
        row("mean motion 0", kIss1, line2With(52, " 0.00000000"), false);
        // The smallest step above 20 that eight decimals can show.
        row("mean motion above 20 a day", kIss1, line2With(52, "20.00000001"), false);
        row("mean motion not a number", kIss1, line2With(52, "15.nan     "), false);
        // The value would be 15.49 and well in range; the pair is refused for the form alone.
        row("mean motion with an exponent", kIss1, line2With(52, " 1.549e1   "), false);
        row("Alpha-5 catalogue number", withChecksum(replaced(kIss1, 2, "A0123")),
            withChecksum(replaced(kIss2, 2, "A0123")), true);
    }

    void check() {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(bool, accepted);
        QCOMPARE(TwoLineElements::check(line1.toStdString(), line2.toStdString()), accepted);
    }

    void everySetOfAPublishedFileHolds() {
        QFile file(
            QStringLiteral(TIDEWATCH_SOURCE_DIR "/tests/tracking/tst_tidewatchpredict/active-sample.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
        int pairs = 0;
        for (int i = 2; i < lines.size(); i += 3) {
            const std::string l1 = lines[i - 1].toStdString();
            const std::string l2 = lines[i].toStdString();
            QVERIFY2(TwoLineElements::check(l1, l2), l1.c_str());
            // stol reads plain digits only, so the sample must not contain a number starting with
            // a letter, which would make it throw.
            QCOMPARE(TwoLineElements::parse(l1, l2).catalogueNumber, std::stol(l1.substr(2, 5)));
            ++pairs;
        }
        // Guards against a loop that passes because the sample was empty or shortened.
        QCOMPARE(pairs, 10);
    }

    void parsesEveryField() {
        const ElementSet set = TwoLineElements::parse(kIss1, kIss2);
        QCOMPARE(set.catalogueNumber, 25544L);
        QCOMPARE(set.designator, std::string("98067A"));
        QCOMPARE(set.epochYear, 2020);
        QCOMPARE(set.epochDayOfYear, 25.38759032);
        QCOMPARE(set.meanMotionDotRevPerDay2, -0.00046118);
        QCOMPARE(set.meanMotionDdotRevPerDay3, 0.0);
        // The field reads -83050-3: five digits behind an implied "0.", then a power of ten.
        QCOMPARE(set.bstar, -0.83050e-3);
        QCOMPARE(set.elementSetNumber, 999);
        QCOMPARE(set.inclinationDeg, 51.6477);
        QCOMPARE(set.rightAscensionDeg, 339.9669);
        QCOMPARE(set.eccentricity, 0.0005669);
        QCOMPARE(set.argumentOfPerigeeDeg, 191.0731);
        QCOMPARE(set.meanAnomalyDeg, 315.2829);
        QCOMPARE(set.meanMotionRevPerDay, 15.49096837);
        QCOMPARE(set.revolutionNumber, 20972L);
        // 2020-01-25 09:18:08 UTC.
        QVERIFY(std::fabs(set.epochJulianDate() - 2458873.88759032) < 1e-8);
    }

    void readsEpochCentury_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("expected");
        QTest::newRow("56 is 2056") << "56" << 2056;
        QTest::newRow("57 is 1957") << "57" << 1957;
        QTest::newRow("00 is 2000") << "00" << 2000;
        QTest::newRow("99 is 1999") << "99" << 1999;
    }

    void readsEpochCentury() {
        QFETCH(QString, year);
        QFETCH(int, expected);
        // The checksum is not renewed after the year changes, so this relies on parse reading
        // lines that check would refuse.
        QCOMPARE(TwoLineElements::parse(replaced(kIss1, 18, year.toStdString()), kIss2).epochYear, expected);
    }

    void readsExponentialFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::newRow("negative mantissa") << "-11606-4" << -0.11606e-4;
        QTest::newRow("positive, leading space") << " 28098-4" << 0.28098e-4;
        QTest::newRow("zero") << " 00000+0" << 0.0;
        QTest::newRow("exponent zero") << " 50000-0" << 0.5;
        // 0.12345 * 10 = 1.2345. The sign in front of the last digit belongs to the exponent, not
        // to the value.
        QTest::newRow("positive exponent") << " 12345+1" << 1.2345;
    }

    void readsExponentialFields() {
        QFETCH(QString, field);
        QFETCH(double, value);
        const ElementSet set = TwoLineElements::parse(replaced(kIss1, 53, field.toStdString()), kIss2);
        // Below 1 the tolerance is an absolute 1e-15, above it a relative one. The message prints
        // 17 digits so that a difference in the last bits shows.
        QVERIFY2(std::fabs(set.bstar - value) <= 1e-15 * std::max(1.0, std::fabs(value)),
                 qPrintable(QString::number(set.bstar, 'g', 17)));
    }

    void catalogueNumbers_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("number");
        QTest::newRow("five digits") << "25544" << 25544;
        QTest::newRow("leading zeros") << "00005" << 5;
        QTest::newRow("largest plain") << "99999" << 99999;
        QTest::newRow("A is 10") << "A0000" << 100000;
        QTest::newRow("H is 17") << "H9999" << 179999;
        QTest::newRow("J is 18, I skipped") << "J0000" << 180000;
        QTest::newRow("N is 22") << "N1234" << 221234;
        QTest::newRow("P is 23, O skipped") << "P0000" << 230000;
        // The largest number the five columns can hold: 33 * 10000 + 9999.
        QTest::newRow("Z is 33") << "Z9999" << 339999;
    }

    void catalogueNumbers() {
        QFETCH(QString, field);
        QFETCH(int, number);
        // Each row is checked in both directions, so decoding and encoding cannot drift apart.
        // Encoding 5 has to restore the leading zeros.
        QCOMPARE(TwoLineElements::decodeCatalogueNumber(field.toStdString()), static_cast<long>(number));
        QCOMPARE(QString::fromStdString(TwoLineElements::encodeCatalogueNumber(number)), field);
    }

    void rejectsWhatIsNoCatalogueNumber_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("I is not used") << "I0000";
        QTest::newRow("O is not used") << "O1234";
        QTest::newRow("lower case") << "a0000";
        // A letter may stand in the first column only.
        QTest::newRow("letter inside") << "2554X";
        QTest::newRow("too short") << "2554";
    }

    void rejectsWhatIsNoCatalogueNumber() {
        QFETCH(QString, field);
        QCOMPARE(TwoLineElements::decodeCatalogueNumber(field.toStdString()), -1L);
    }

    void encodesOnlyNumbersWithAForm() {
        // One past Z9999. A number without a five-character form gives an empty string, not a
        // shortened or wrapped one.
        QCOMPARE(TwoLineElements::encodeCatalogueNumber(340000), std::string());
        QCOMPARE(TwoLineElements::encodeCatalogueNumber(-1), std::string());
    }
};

QTEST_GUILESS_MAIN(TestTwoLineElements)
#include "tst_twolineelements.moc"
