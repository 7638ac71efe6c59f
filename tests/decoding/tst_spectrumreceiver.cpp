/*
 * Feeds spectrum measurements to the receiver and checks what it leaves behind: a CSV file, a PNG
 * image and a chart window. Live measurements arrive as numbered parts and end with the last part,
 * a time-out or the first part of another measurement, while a downloaded file comes whole and
 * must not disturb a live one. Helpers build the parts and the CSV text expected from them, and
 * look up chart windows among the application's top-level widgets. Each test starts with a fresh
 * folder and receiver, and cleanup makes sure that no window survives.
 */
#include "decoding/ChartWindow.h"
#include "decoding/SpectrumReceiver.h"

#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <functional>

using k1obc::SpectrumPacket;

namespace {

// Charts are drawn without a display, and local time is two hours ahead of
// UTC, so that the CSV (local) and PNG (UTC) names differ.
void setUpEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // In a POSIX time zone string the sign is reversed: XYZ-2 lies two hours east of UTC, so 12:00
    // UTC is 14:00 local.
    qputenv("TZ", "XYZ-2");
}
// Both variables must be in place before the application object is constructed and before local
// time is first used, hence the call ahead of main().
Q_CONSTRUCTOR_FUNCTION(setUpEnvironment)

// 2021-03-01T12:00:00Z, 14:00 local.
constexpr uint32_t kTime = 1614600000;
// One hour on: 13:00 UTC in PNG names, 15:00 in CSV names.
constexpr uint32_t kLaterTime = kTime + 3600;
constexpr uint32_t kStartHz = 460000000;
constexpr uint32_t kStepHz = 100000;
constexpr uint8_t kRbw = 3;

// Identifier, zero-based index and number of parts are given by each test. The two defaults spare
// a test from naming a time stamp or length it does not care about.
struct Part {
    uint16_t id;
    int index;
    int count;
    uint32_t timestamp = kTime;
    int dataLength = SpectrumPacket::maxPoints;
};

} // namespace

// The macro specialises a template of Qt and therefore has to stand at global scope, which is why
// the unnamed namespace is closed and opened again around it. Test columns of type QList<Part>
// depend on it.
Q_DECLARE_METATYPE(Part)

namespace {

// Part i carries the byte 68 + 2 i everywhere: -97, -96, -95 ... dBm.
SpectrumPacket spectrumPart(const Part& part) {
    SpectrumPacket packet;
    packet.setTimestamp(part.timestamp);
    packet.setStartFreq(kStartHz);
    packet.setStepSize(kStepHz);
    packet.setRbw(kRbw);
    packet.setIndex(part.index);
    packet.setCount(part.count);
    packet.setDataLength(static_cast<quint16>(part.dataLength));
    packet.setMeasurementId(part.id);
    // All 224 bytes are filled whatever length is declared, so tests can declare fewer or more
    // points than are present.
    packet.setData(QByteArray(SpectrumPacket::maxPoints, static_cast<char>(68 + 2 * part.index)));
    return packet;
}

// These four lines precede the points. The RBW of 3 is that of the live parts; the download test
// replaces it with its own.
QString header(uint32_t timestamp, int id) {
    return QStringLiteral("Timestamp;%1\nID;%2\nRBW;3\nFrequency;Amplitude\n")
        .arg(QDateTime::fromSecsSinceEpoch(timestamp, Qt::UTC).toString(Qt::ISODate))
        .arg(id);
}

// The expected CSV lines of a live curve: one amplitude per part of 224 points.
QString livePoints(const QList<int>& amplitudesDbm) {
    QString text;
    for (int part = 0; part < amplitudesDbm.size(); ++part) {
        for (int j = 0; j < SpectrumPacket::maxPoints; ++j) {
            const double frequencyHz = kStartHz + double(part * SpectrumPacket::maxPoints + j) * kStepHz;
            text += QString::number(frequencyHz, 'g', 6) + ';' + QString::number(amplitudesDbm[part]) + '\n';
        }
    }
    return text;
}

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("<missing %1>").arg(path);
    }
    return QString::fromLatin1(file.readAll());
}

// Hidden windows are listed as well, including those that only wait for their deferred deletion.
QList<ChartWindow*> chartWindows() {
    QList<ChartWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<ChartWindow*>(widget)) {
            windows << window;
        }
    }
    return windows;
}

// The window on screen, or null before a measurement has ended. A window made for a downloaded
// file stays hidden and is not found here.
ChartWindow* liveWindow() {
    for (ChartWindow* window : chartWindows()) {
        if (window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Empty when path holds a rendered chart: 800 x 600, black ink on a light background.
QString chartImageFault(const QString& path) {
    const QImage image(path);
    // A missing or unreadable file gives a null image, whose size fails here too.
    if (image.size() != QSize(800, 600)) {
        return QStringLiteral("%1 is not an 800 x 600 image").arg(path);
    }
    int dark = 0;
    int light = 0;
    // Every second pixel in both directions makes 120000 samples. At least 200 must be dark and
    // 50000 light, so a blank or a black image is rejected, while greys from 64 to 192 count for
    // neither.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const int grey = qGray(image.pixel(x, y));
            dark += grey < 64;
            light += grey > 192;
        }
    }
    if (dark < 200 || light < 50000) {
        return QStringLiteral("%1 has %2 dark and %3 light pixels").arg(path).arg(dark).arg(light);
    }
    return QString();
}

} // namespace

class TestSpectrumReceiver : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, and again for every row of a data-driven one, so files of
    // one row are never seen by the next.
    void init() {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        // The trailing slash is needed because file names are appended to the folder directly.
        m_folder = m_dir->path() + '/';
        m_receiver.reset(new SpectrumReceiver(m_folder));
        m_receiver->changePrefix(QStringLiteral("kelp1"));
        m_receiver->changeSatelliteName(QStringLiteral("KELP-1"));
    }

    void cleanup() {
        m_receiver.reset();
        // Deferred deletions are otherwise left to an event loop, which is not running here. The
        // receiver goes first, so that deletions it requests are covered as well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(chartWindows().isEmpty());
    }

    void liveMeasurement_data() {
        QTest::addColumn<QList<Part>>("parts");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<QList<int>>("amplitudesDbm");
        QTest::addColumn<QString>("lastFrequency");
        QTest::newRow("three parts") << QList<Part>{{7, 0, 3}, {7, 1, 3}, {7, 2, 3}} << false
                                     << QList<int>{-97, -96, -95} << "527100000";
        // The last part ends the measurement even with a gap before it. Points of the lost part
        // are written as -131, the value of a zero byte.
        QTest::newRow("middle part lost")
            << QList<Part>{{7, 0, 3}, {7, 2, 3}} << false << QList<int>{-97, -131, -95} << "527100000";
        // After a time-out the curve stops at the last point received: 448 points end at 460000000
        // + 447 * 100000 = 504700000 Hz, where all three parts would reach 527100000.
        QTest::newRow("parts after a time-out")
            << QList<Part>{{7, 0, 3}, {7, 1, 3}} << true << QList<int>{-97, -96} << "504700000";
        // A gap at the front is filled like one in the middle, so the received points keep their
        // true frequencies.
        QTest::newRow("first part lost, time-out")
            << QList<Part>{{7, 1, 3}} << true << QList<int>{-131, -96} << "504700000";
        // A repeated part must neither count as progress nor add points.
        QTest::newRow("part 2 again") << QList<Part>{{7, 0, 3}, {7, 1, 3}, {7, 1, 3}, {7, 2, 3}} << false
                                      << QList<int>{-97, -96, -95} << "527100000";
    }

    void liveMeasurement() {
        QFETCH(QList<Part>, parts);
        QFETCH(bool, timeOut);
        QFETCH(QList<int>, amplitudesDbm);
        QFETCH(QString, lastFrequency);
        for (const Part& part : parts) {
            // No window may show before the last part, since none of the earlier ones ends the
            // measurement.
            QVERIFY(!liveWindow());
            m_receiver->newSpectrumPacket(spectrumPart(part));
        }
        if (timeOut) {
            m_receiver->timeOut();
        }

        // The CSV is named by local time and the PNG by UTC, so one measurement gives 14:00 and
        // 12:00 here.
        QCOMPARE(readText(m_folder + "kelp1_spectrum_20210301_140000.csv"),
                 header(kTime, 7) + livePoints(amplitudesDbm));
        QCOMPARE(chartImageFault(m_folder + "kelp1_spectrum_20210301_120000.png"), QString());
        ChartWindow* window = liveWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("KELP-1: Spectrum analysis"));
        QCOMPARE(window->size(), QSize(800, 600));
        QtCharts::QChart* chart = window->chart();
        QVERIFY(chart);
        const QString title =
            "460000000 - " + lastFrequency + ", 100000 (3), measured at 2021-03-01T12:00:00Z, ID: 7";
        // The mark stands for a measurement cut off before its last part. A part lost in the
        // middle does not set it.
        QCOMPARE(chart->title(), timeOut ? "INCOMPLETE! " + title : title);
        QCOMPARE(chart->titleBrush().color() == QColor(Qt::darkRed), timeOut);
        QVERIFY(!chart->legend()->isVisible());

        // Nothing is left to finish.
        m_receiver->timeOut();
        // A second chart would mean that the finished measurement was processed again.
        QCOMPARE(window->chart(), chart);
    }

    void chartInkAxesAndTicks() {
        // Index 0 of 1 is first and last part at once, so this single call produces the chart.
        m_receiver->newSpectrumPacket(spectrumPart({7, 0, 1}));
        QtCharts::QChart* chart = liveWindow()->chart();
        QCOMPARE(chart->series().size(), 1);
        auto* series = qobject_cast<QtCharts::QLineSeries*>(chart->series().constFirst());
        QCOMPARE(series->name(), QStringLiteral("Spectrum data"));
        QCOMPARE(series->color(), QColor("#000"));
        auto* x = qobject_cast<QtCharts::QValueAxis*>(chart->axes(Qt::Horizontal).constFirst());
        auto* y = qobject_cast<QtCharts::QValueAxis*>(chart->axes(Qt::Vertical).constFirst());
        QVERIFY(x && y);
        QCOMPARE(x->titleText(), QStringLiteral("Frequency [Hz]"));
        QCOMPARE(x->labelFormat(), QStringLiteral("%d"));
        QCOMPARE(x->tickCount(), 8);
        QCOMPARE(x->labelsColor(), QColor("#000"));
        QCOMPARE(x->linePenColor(), QColor("#000"));
        QCOMPARE(y->titleText(), QStringLiteral("Amplitude [dBm]"));
        QCOMPARE(y->min(), -130.0);
        QCOMPARE(y->max(), -10.0);
        // 13 ticks from -130 to -10 put one every 10 dBm. Points filled in at -131 lie just below
        // the axis.
        QCOMPARE(y->tickCount(), 13);
        QCOMPARE(y->labelFormat(), QStringLiteral("%d"));
        QCOMPARE(y->labelsColor(), QColor("#000"));
        QCOMPARE(y->linePenColor(), QColor("#000"));
    }

    void validPointsOfAPart_data() {
        QTest::addColumn<int>("dataLength");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("lastFrequency");
        // A declared length of 300 is cut to the 224 points a part can hold, the last at 460000000
        // + 223 * 100000 Hz.
        QTest::newRow("300") << 300 << 224 << "482300000";
        QTest::newRow("10") << 10 << 10 << "460900000";
        // With no points the title repeats the start frequency instead of stepping one below it.
        QTest::newRow("0") << 0 << 0 << "460000000";
    }

    void validPointsOfAPart() {
        QFETCH(int, dataLength);
        QFETCH(int, points);
        QFETCH(QString, lastFrequency);
        m_receiver->newSpectrumPacket(spectrumPart({7, 0, 1, kTime, dataLength}));
        const QString csv = readText(m_folder + "kelp1_spectrum_20210301_140000.csv");
        QCOMPARE(csv.count('\n'), 4 + points);
        QVERIFY(csv.startsWith(header(kTime, 7)));
        QVERIFY(liveWindow()->chart()->title().startsWith("460000000 - " + lastFrequency + ", "));
    }

    // The analyser reuses identifiers: a newer time stamp alone makes a new
    // measurement, also when the last part of the current one was lost.
    void anotherMeasurementEndsTheCurrentOne_data() {
        QTest::addColumn<int>("nextId");
        QTest::newRow("another identifier") << 8;
        QTest::newRow("same identifier, newer time stamp") << 7;
    }

    void anotherMeasurementEndsTheCurrentOne() {
        QFETCH(int, nextId);
        const auto id = static_cast<uint16_t>(nextId);
        m_receiver->newSpectrumPacket(spectrumPart({7, 0, 3}));
        m_receiver->newSpectrumPacket(spectrumPart({7, 1, 3}));
        // This part opens the next measurement and thereby ends the current one, which is written
        // with the two parts it has.
        m_receiver->newSpectrumPacket(spectrumPart({id, 0, 2, kLaterTime}));
        QCOMPARE(readText(m_folder + "kelp1_spectrum_20210301_140000.csv"),
                 header(kTime, 7) + livePoints({-97, -96}));
        // The window still shows the ended measurement, as the new one waits for its second part.
        QVERIFY(liveWindow()->chart()->title().startsWith("INCOMPLETE! 460000000 - 504700000, "));

        m_receiver->newSpectrumPacket(spectrumPart({id, 1, 2, kLaterTime}));
        QCOMPARE(readText(m_folder + "kelp1_spectrum_20210301_150000.csv"),
                 header(kLaterTime, nextId) + livePoints({-97, -96}));
        QVERIFY(QFile::exists(m_folder + "kelp1_spectrum_20210301_130000.png"));
        QCOMPARE(liveWindow()->chart()->title(),
                 QStringLiteral("460000000 - 504700000, 100000 (3), measured at 2021-03-01T13:00:00Z, ID: %1")
                     .arg(nextId));
        // The second chart took over the existing window rather than opening another.
        QCOMPARE(chartWindows().size(), 1);
    }

    void finishedMeasurementIsNotOverwritten() {
        m_receiver->newSpectrumPacket(spectrumPart({7, 0, 2}));
        m_receiver->newSpectrumPacket(spectrumPart({7, 1, 2}));
        const QString csvName = m_folder + "kelp1_spectrum_20210301_140000.csv";
        const QString finished = readText(csvName);
        QtCharts::QChart* chart = liveWindow()->chart();

        // The last part once more, from a second receiver: dropped.
        m_receiver->newSpectrumPacket(spectrumPart({7, 1, 2}));
        m_receiver->timeOut();
        QCOMPARE(readText(csvName), finished);
        QCOMPARE(liveWindow()->chart(), chart);

        // The same identifier, requested again later: a measurement of its own.
        m_receiver->newSpectrumPacket(spectrumPart({7, 0, 1, kLaterTime}));
        QCOMPARE(readText(m_folder + "kelp1_spectrum_20210301_150000.csv"),
                 header(kLaterTime, 7) + livePoints({-97}));
        QCOMPARE(readText(csvName), finished);
    }

    void downloadedFile_data() {
        QTest::addColumn<uint32_t>("startHz");
        QTest::addColumn<uint32_t>("stepHz");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("title");
        // The bytes 0x44, 0x01 and 0xff are 68, 1 and 255: halved without fraction, less 131, they
        // give -97, -131 and -4. The last one also shows that bytes are read as unsigned.
        QTest::newRow("3 points") << kStartHz << kStepHz << QByteArray("\x44\x01\xff", 3)
                                  << "4.6e+08;-97\n4.601e+08;-131\n4.602e+08;-4\n"
                                  << "DOWLOADED: 460000000 - 460200000, 100000 (5), measured at "
                                     "2021-03-01T12:00:00Z, ID: 9";
        // Frequencies are 32-bit unsigned here: 4294967000 + 1000 exceeds 2^32 = 4294967296 by
        // 704, and 704 is what both file and title show. Bytes 6 and 7 both halve to 3, hence -128
        // twice.
        QTest::newRow("frequency wraps")
            << 4294967000u << 1000u << QByteArray("\x06\x07", 2) << "4.29497e+09;-128\n704;-128\n"
            << "DOWLOADED: 4294967000 - 704, 1000 (5), measured at "
               "2021-03-01T12:00:00Z, ID: 9";
        QTest::newRow("no points") << kStartHz << kStepHz << QByteArray() << ""
                                   << "DOWLOADED: 460000000 - 460000000, 100000 (5), measured at "
                                      "2021-03-01T12:00:00Z, ID: 9";
    }

    void downloadedFile() {
        QFETCH(uint32_t, startHz);
        QFETCH(uint32_t, stepHz);
        QFETCH(QByteArray, data);
        QFETCH(QString, points);
        QFETCH(QString, title);
        // A live measurement under way is left alone.
        m_receiver->newSpectrumPacket(spectrumPart({7, 0, 2}));

        const QString csvName = m_folder + "kelp1_spectrum_20210301_130000.csv";
        QTest::ignoreMessage(QtInfoMsg,
                             qPrintable(QStringLiteral("SPECTRUMFILEWRITE: fromDownload:  true series "
                                                       "count:  %1 filename: %2")
                                            .arg(data.size())
                                            .arg(csvName)));
        // Measured an hour before the live one, so the two never share a file name: 13:00 against
        // 14:00 local.
        m_receiver->newSpectrumFile(data, kTime - 3600, 9, startHz, stepHz, 5);
        QCOMPARE(readText(csvName), header(kTime - 3600, 9).replace("RBW;3", "RBW;5") + points);
        QCOMPARE(chartImageFault(m_folder + "kelp1_spectrum_20210301_110000.png"), QString());
        QVERIFY(!liveWindow());
        // The window served only to render the image. It was never shown and is awaiting deletion,
        // so its chart can be inspected until the posted events are sent below.
        const QList<ChartWindow*> discarded = chartWindows();
        QCOMPARE(discarded.size(), 1);
        // The rows are written with the live time, which is moved back here to the hour of the
        // download.
        QCOMPARE(discarded.first()->chart()->title(), title.replace("12:00:00Z", "11:00:00Z"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(chartWindows().isEmpty());

        // The live measurement still has its part 0 and finishes with both parts.
        m_receiver->newSpectrumPacket(spectrumPart({7, 1, 2}));
        QCOMPARE(readText(m_folder + "kelp1_spectrum_20210301_140000.csv"),
                 header(kTime, 7) + livePoints({-97, -96}));
    }

    void unwritableFolder() {
        // The folder is never created, so both the CSV and the PNG fail to open. The measurement
        // must still appear in the window.
        const QString folder = m_folder + "missing/";
        // Neither prefix nor satellite name is set on this receiver, which leaves "startup" in the
        // file name and nothing before the colon in the window title.
        SpectrumReceiver receiver(folder);
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Could not open spectrum log file (" + folder +
                                                      "startup_spectrum_20210301_140000.csv) for writing"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not save chart as"));
        receiver.newSpectrumPacket(spectrumPart({7, 0, 1}));
        ChartWindow* window = liveWindow();
        QVERIFY(window);
        QVERIFY(window->chart()->title().startsWith("460000000 - 482300000"));
        QCOMPARE(window->windowTitle(), QStringLiteral(": Spectrum analysis"));
    }

    // Without a chart, saving ends in a warning and creates no file, not even an empty one.
    void chartWindowWithoutChart() {
        ChartWindow window;
        QCOMPARE(window.size(), QSize(800, 600));
        QTest::ignoreMessage(QtWarningMsg, "Can't render chart without the central widget");
        window.saveChart(m_folder + "empty.png");
        QVERIFY(!QFile::exists(m_folder + "empty.png"));
    }

private:
    // Members are destroyed in reverse order, so the receiver goes before the folder it writes to.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    std::unique_ptr<SpectrumReceiver> m_receiver;
};

QTEST_MAIN(TestSpectrumReceiver)
#include "tst_spectrumreceiver.moc"
