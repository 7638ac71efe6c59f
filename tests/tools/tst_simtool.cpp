/*
 * Runs the pass generator as a separate process and judges it from outside, by its exit status,
 * its two output streams and the file it leaves. Samples may go to standard output, so reports and
 * errors are expected on standard error. The tests share one temporary folder but use different
 * file names in it, so they don't depend on each other's recordings. The memory test is the
 * exception to this separation, because it reads a figure that covers the child processes run so
 * far.
 */
#include "tests/support/ToolRun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

namespace {

// A HAM repeater packet (type 8, 256 bytes) for RA256.
const QString kPacket = QStringLiteral("08E8030000") + QString(502, QLatin1Char('A'));

ToolRun simulate(const QStringList& arguments) {
    return ToolRun::of(QStringLiteral(TIDEWATCH_SIM_TOOL), arguments);
}

} // namespace

class TestSimTool : public QObject {
    Q_OBJECT

private slots:
    // Called before each test function and each data row, while the folder itself is made once
    // with the test object.
    void init() { QVERIFY(m_dir.isValid()); }

    // Standard output carries the same recording as a file, byte for byte.
    void writesStandardOutputAsAFile() {
        // Both runs get this same list, seed included: the noise has to repeat exactly for the
        // outputs to be comparable.
        const QStringList pass{"--packet", kPacket, "--ebn0", "10", "--seed", "7", "--offset", "-2500"};
        const QString path = m_dir.filePath("pass.cu8");
        const ToolRun toFile = simulate(QStringList{"--output", path} + pass);
        QCOMPARE(toFile.exitCode, 0);
        QVERIFY(toFile.out.isEmpty());
        QVERIFY2(toFile.err.startsWith("tidewatch-sim: " + path + ": "), qPrintable(toFile.err));
        const ToolRun toStdout = simulate(QStringList{"--output=-"} + pass);
        QCOMPARE(toStdout.exitCode, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // Keeps two empty or cut-off recordings from passing as equal.
        QVERIFY(written.size() > 100000);
        QCOMPARE(toStdout.out, written);
    }

    // Three minutes of recording (90 MB) are written as they are built: the
    // generator's memory stays far below what holding them as complex
    // samples would take (360 MB).
    void streamsALongPass() {
        // The null device takes the samples, so the test needs no disk space for them.
        const ToolRun run = simulate({"--output", "/dev/null", "--packet", kPacket, "--gap", "60"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("(181."), qPrintable(run.err));
        rusage usage{};
        // This gives the peak of the largest child that has ended, not a sum, and simulate has
        // already waited for its run. Runs of earlier test functions count as well, so one of them
        // going over the limit would fail here. Linux reports kilobytes, which makes the limit
        // 122880, or 120 MB.
        QCOMPARE(getrusage(RUSAGE_CHILDREN, &usage), 0);
        QVERIFY2(usage.ru_maxrss < 120 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
    }

    // Every option is checked before anything is built: the message names
    // the option and what it accepts, the exit status is 2, nothing is written.
    void refusesOptionsOutOfRange_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The message is a fragment to be found in the error text; this row also checks that the
        // refused value is quoted back.
        QTest::newRow("endless gap") << QStringList{"--gap", "inf"}
                                     << "--gap needs a number from 0 to 60, not \"inf\"";
        QTest::newRow("day-long gap") << QStringList{"--gap", "1e5"} << "--gap needs a number from 0 to 60";
        QTest::newRow("negative gap") << QStringList{"--gap=-1"} << "--gap needs a number from 0 to 60";
        // 3e9 is above 2147483647, so it would not survive a conversion to int made before the
        // range check.
        QTest::newRow("preamble beyond int") << QStringList{"--preamble-bits", "3e9"}
                                             << "--preamble-bits needs a whole number from 0 to 10000";
        QTest::newRow("seed beyond 32 bits")
            << QStringList{"--seed", "1e20"} << "--seed needs a whole number from 0 to 4294967295";
        // Comparisons with NaN are false, so a plain test for below the minimum or above the
        // maximum would let it through.
        QTest::newRow("seed not a number") << QStringList{"--seed", "nan"} << "--seed needs a whole number";
        // One above the largest accepted value, which pins the limit itself.
        QTest::newRow("offset the decoder refuses")
            << QStringList{"--offset", "125001"} << "--offset needs a whole number from -125000 to 125000";
        QTest::newRow("fractional offset")
            << QStringList{"--offset", "10.5"} << "--offset needs a whole number";
        QTest::newRow("drift") << QStringList{"--drift", "1e300"}
                               << "--drift needs a number from -10000 to 10000";
        QTest::newRow("Eb/N0") << QStringList{"--ebn0", "-inf"} << "--ebn0 needs a number from -10 to 60";
        QTest::newRow("deviation") << QStringList{"--deviation", "0"}
                                   << "--deviation needs a number from 0.1 to 2";
        QTest::newRow("sample rate") << QStringList{"--sample-rate", "96000"}
                                     << "--sample-rate needs a whole number from 250000 to 3200000";
        QTest::newRow("clock error") << QStringList{"--clock-ppm", "1e9"}
                                     << "--clock-ppm needs a number from -1000 to 1000";
        QTest::newRow("DC offset without Q")
            << QStringList{"--dc", "4"} << "--dc needs I,Q, each a number from -128 to 128";
        // The first number is in range and the second is not, so both have to be checked.
        QTest::newRow("DC offset beyond the samples") << QStringList{"--dc", "4,300"} << "not \"4,300\"";
        // 3000 lies between two accepted rates, which shows that the list is tested and not just
        // its ends.
        QTest::newRow("rate") << QStringList{"--rate", "3000"}
                              << "--rate is one of 500, 1250, 2500, 5000, 12500";
        QTest::newRow("mode") << QStringList{"--mode", "RA3"} << "--mode is one of AO40Short, AO40, RA128";
        QTest::newRow("satellite") << QStringList{"--satellite", "kelp2"}
                                   << "--satellite is one of kelp1, kelpp, vex1";
        QTest::newRow("short packet") << QStringList{"--packet", "0800"} << "every packet must be 256 bytes";
        // The packet is a valid one, leaving the missing output as the only reason to refuse. The
        // test below recognises this row by its name, so the two strings must stay the same.
        QTest::newRow("no output") << QStringList{"--packet", kPacket} << "--output FILE is required";
        QTest::newRow("unknown option") << QStringList{"--fast"} << "Unknown option 'fast'";
    }

    void refusesOptionsOutOfRange() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString path = m_dir.filePath("refused.cu8");
        if (QLatin1String(QTest::currentDataTag()) != QLatin1String("no output"))
            arguments << "--output" << path;
        const ToolRun run = simulate(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith("tidewatch-sim: ") && run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // The rows share this path, so a file left behind by one row would make the following ones
        // fail too.
        QVERIFY(!QFile::exists(path));
    }

    void refusesAnUnwritableOutput() {
        const ToolRun run = simulate({"--output", m_dir.filePath("no/such/folder/pass.cu8")});
        // Refused options end with the same status, so it is the message that tells the two cases
        // apart.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith("tidewatch-sim: cannot write "), qPrintable(run.err));
    }

    void help() {
        const ToolRun run = simulate({"-h"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Usage: tidewatch-sim [options]"));
        for (const char* option : {"--output", "--sample-rate", "--gap", "--seed", "--version"})
            QVERIFY(run.out.contains(option));
    }

private:
    // Lives as long as the test object and is deleted with its contents when that goes.
    QTemporaryDir m_dir;
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestSimTool)
#include "tst_simtool.moc"
