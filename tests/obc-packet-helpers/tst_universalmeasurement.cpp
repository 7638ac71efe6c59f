/*
 * Checks how UniversalMeasurementFile::render turns a downloaded measurement file into text, by
 * building files byte by byte and comparing the whole result with text written out here. Header
 * makes the leading bytes through the real request class, and Samples appends the raw values that
 * follow. The samples carry no tags, so their order and widths must match the selection flags and
 * intervals in the header exactly, or every later value shifts. The cases share no changing state;
 * they depend only on the time zone and locale, which are pinned before main runs.
 */
#include "obc-packet-helpers/UniversalMeasurementFile.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"

#include <QtTest>

#include <ctime>

using namespace k1obc;

namespace {

// The solar time stamps are written as local time with the system locale's
// day and month names: pin both before the application reads them.
const bool utcInTheCLocale = [] {
    // This initialiser runs before main. The solar case relies on it: 1600007201 must come out as
    // Sun Sep 13 14:26:41 2020, which holds only in UTC and with English names. tzset makes the C
    // library take up the new zone at once.
    qputenv("TZ", "UTC");
    qputenv("LC_ALL", "C");
    tzset();
    return true;
}();

// A measurement file's 21-byte header: the request without its type byte.
struct Header {
    // The defaults describe a file that measures nothing. The selections are raw flag masks whose
    // highest bit is the first quantity, so solar 0x80 asks for the temperature alone. Each
    // interval counts in the unit of its name: mpuDecisec 5 is 500 ms and tid5min 1 is five
    // minutes. An interval of 0 means the group is never due.
    int durationMinutes = 0;
    quint8 solar = 0;
    quint16 pcu = 0;
    quint8 mpu = 0;
    quint16 obcCom = 0;
    quint16 tid = 0;
    int solarSec = 0;
    int pcuSec = 0;
    int mpuDecisec = 0;
    int obcComSec = 0;
    int tid5min = 0;

    QByteArray bytes() const {
        UplinkMeasurementRequestPacket request;
        // The start time and identifier are the same in every file. Neither appears in the
        // expected texts, whose headings count the time elapsed since the start.
        request.setStartTimestamp(1600000000);
        request.setMeasurementIdentifier(42);
        request.setDurationMinutes(durationMinutes);
        request.setSolar(MeasurementSelectionSolar::fromBytes(QByteArray(1, char(solar))));
        request.setPcu(MeasurementSelectionPcu::fromBytes(word(pcu)));
        request.setMpu(MeasurementSelectionMpu::fromBytes(QByteArray(1, char(mpu))));
        request.setObcCom(MeasurementSelectionObcCom::fromBytes(word(obcCom)));
        request.setTid(MeasurementSelectionTid::fromBytes(word(tid)));
        request.setIntervalSolarSec(solarSec);
        request.setIntervalPcuSec(pcuSec);
        request.setIntervalMpuDecisec(mpuDecisec);
        request.setIntervalObcComSec(obcComSec);
        request.setIntervalTid5min(tid5min);
        // The serialised request begins with its type byte, which a measurement file does not
        // have; mid(1) drops it so that the samples appended by the callers start at offset 21.
        return request.toByteArray().mid(1);
    }

    // Low byte first, the order in which the 16-bit selections are read: 0x8000 becomes the bytes
    // 00 80. Swapping them would select different quantities.
    static QByteArray word(quint16 value) { return QByteArray(1, char(value & 0xff)) + char(value >> 8); }
};

// Samples in the satellite's byte order: little-endian, int24 big-endian.
class Samples {
public:
    // The parameter type fixes the width in the file, two bytes here and four for u32, whatever
    // the type of the argument. Returning the object lets a test chain the values in file order.
    Samples& i16(qint16 value) { return put(value); }
    Samples& i16s(std::initializer_list<qint16> values) {
        for (qint16 value : values)
            put(value);
        return *this;
    }
    Samples& u16(quint16 value) { return put(value); }
    Samples& u32(quint32 value) { return put(value); }
    Samples& byte(quint8 value) { return put(value); }
    // Takes the three bytes as hexadecimal digits in file order and bypasses put, which would
    // write the low byte first. The digits 010203 stand for 1 * 65536 + 2 * 256 + 3 = 66051.
    Samples& int24(const char* bigEndianHex) {
        m_bytes += QByteArray::fromHex(bigEndianHex);
        return *this;
    }
    // The implicit conversion lets a chain of samples initialise a QByteArray directly. It returns
    // a copy, so the bytes outlive a temporary Samples object.
    operator QByteArray() const { return m_bytes; }

private:
    template <typename T> Samples& put(T value) {
        // A new stream is opened for each value, so Append is needed to add to the end instead of
        // writing over the start. The byte order has to be set each time as well, because
        // QDataStream starts out big-endian.
        QDataStream out(&m_bytes, QIODevice::Append);
        out.setByteOrder(QDataStream::LittleEndian);
        out << value;
        return *this;
    }
    QByteArray m_bytes;
};

// One minute with a sample every 30 seconds gives two steps, at 30 and 60 seconds. Each step reads
// one temperature for each of the six panels, so the matching samples take 2 * 6 * 2 = 24 bytes.
// Several tests change single fields of this header and expect the same text.
Header solarExample() {
    Header header;
    header.durationMinutes = 1;
    header.solar = 0x80;
    header.solarSec = 30;
    return header;
}

const QString solarExampleText = QStringLiteral("========== Elapsed time: 30000ms - 30sec\n"
                                                "Solar panel 1 temperature: 20.1 C\n"
                                                "Solar panel 2 temperature: 20.2 C\n"
                                                "Solar panel 3 temperature: 20.3 C\n"
                                                "Solar panel 4 temperature: 20.4 C\n"
                                                "Solar panel 5 temperature: 20.5 C\n"
                                                "Solar panel 6 temperature: 20.6 C\n"
                                                "========== Elapsed time: 60000ms - 1min\n"
                                                "Solar panel 1 temperature: -0.1 C\n"
                                                "Solar panel 2 temperature: -0.2 C\n"
                                                "Solar panel 3 temperature: -0.3 C\n"
                                                "Solar panel 4 temperature: -0.4 C\n"
                                                "Solar panel 5 temperature: -0.5 C\n"
                                                "Solar panel 6 temperature: -0.6 C\n");

QByteArray solarExampleSamples() {
    // Temperatures are stored in tenths of a degree: 201 is shown as 20.1 C in the first step and
    // -1 as -0.1 C in the second. The negative values show that the samples are read as signed.
    Samples samples;
    for (qint16 panel = 1; panel <= 6; ++panel)
        samples.i16(qint16(200 + panel));
    for (qint16 panel = 1; panel <= 6; ++panel)
        samples.i16(qint16(-panel));
    return samples;
}

} // namespace

// A downloaded measurement file read by the request that heads it.
class TestUniversalMeasurement : public QObject {
    Q_OBJECT

private slots:
    void solarTemperatureEveryHalfMinute() {
        QCOMPARE(UniversalMeasurementFile::render(solarExample().bytes() + solarExampleSamples()),
                 solarExampleText);
    }

    // A group with a selection but interval 0 is never due and its samples
    // are not in the file: the solar samples still line up.
    void groupWithIntervalZeroConsumesNoBytes() {
        // The masks ask for many quantities while pcuSec, tid5min and mpuDecisec stay 0. If any of
        // these groups read even one sample, the solar temperatures would shift and the text would
        // differ.
        Header header = solarExample();
        header.pcu = 0xfffe;
        header.tid = 0xffc0;
        header.mpu = 0xfc;
        QCOMPARE(UniversalMeasurementFile::render(header.bytes() + solarExampleSamples()), solarExampleText);
    }

    // The file ends inside the second step, half-way into a sample.
    void readsZerosPastTheEnd() {
        // The first step takes 12 bytes and the first panel of the second step two more, which
        // makes 14. The extra byte 5 is the low half of the second panel's sample; its absent high
        // half counts as zero, so the value is 5, or 0.5 C, and the panels after it show 0 C.
        const QByteArray samples = solarExampleSamples().left(14) + char(5);
        QString expected = solarExampleText;
        // The minus sign in the search text matters: it picks the line of the second step and
        // leaves 20.2 C in the first step alone.
        expected.replace(QStringLiteral("-0.2 C"), QStringLiteral("0.5 C"));
        for (const char* cut : {"-0.3 C", "-0.4 C", "-0.5 C", "-0.6 C"})
            expected.replace(QLatin1String(cut), QStringLiteral("0 C"));
        QCOMPARE(UniversalMeasurementFile::render(solarExample().bytes() + samples), expected);
    }

    // A damaged header may promise 65535 minutes of motion samples every
    // 100 ms: the text ends with the step in which the file's data ends.
    void stopsWhereTheDataEnds_data() {
        QTest::addColumn<QByteArray>("samples");
        QTest::addColumn<QString>("expected");
        // The second step still has one byte, 7, so it is written out, with the absent high byte
        // taken as zero: 0.7 C. No third heading follows.
        QTest::newRow("inside a sample") << QByteArray(Samples().i16(-15).byte(7))
                                         << "========== Elapsed time: 100ms\nMPU1 temperature: -1.5 C\n"
                                            "========== Elapsed time: 200ms\nMPU1 temperature: 0.7 C\n";
        // The data ends exactly with the first step, so no heading for 200 ms may appear. With the
        // header alone not even the first heading is written.
        QTest::newRow("at the end of a step")
            << QByteArray(Samples().i16(-15)) << "========== Elapsed time: 100ms\nMPU1 temperature: -1.5 C\n";
        QTest::newRow("header alone") << QByteArray() << QString();
    }
    void stopsWhereTheDataEnds() {
        QFETCH(QByteArray, samples);
        QFETCH(QString, expected);
        Header header;
        // At one step per 100 ms this header promises 65535 * 600 = 39321000 steps. Without a stop
        // at the end of the data, render would produce that many headings followed by zeros.
        header.durationMinutes = 65535;
        header.mpu = 0x80;
        header.mpuDecisec = 1;
        QCOMPARE(UniversalMeasurementFile::render(header.bytes() + samples), expected);
    }

    // A PCU selection with only usePcu2 set asks for no quantity: it reads
    // nothing, so it must neither head empty time steps (every second of
    // 65535 minutes) nor change the steps of the groups that do read.
    void selectionOfNoQuantityTakesNoPart_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        Header alone;
        alone.durationMinutes = 65535;
        alone.pcu = 0x0001;
        alone.pcuSec = 1;
        // Four bytes follow the header so that the empty result cannot be put down to a lack of
        // data: the group is due every second but has nothing to read.
        QTest::newRow("alone") << alone.bytes() + QByteArray("\x01\x02\x03\x04", 4) << QString();
        Header withSolar = solarExample();
        withSolar.pcu = 0x0001;
        withSolar.pcuSec = 1;
        // With pcuSec 1 the group would be due at every second. The text must still have only the
        // headings at 30 and 60 seconds, and the solar samples must still line up.
        QTest::newRow("beside solar") << withSolar.bytes() + solarExampleSamples() << solarExampleText;
    }
    void selectionOfNoQuantityTakesNoPart() {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QCOMPARE(UniversalMeasurementFile::render(file), expected);
    }

    void durationZeroWritesNothing_data() {
        QTest::addColumn<QByteArray>("file");
        Header header = solarExample();
        // The samples are present and selected, so only the duration keeps them from being
        // written. The other two rows reach the same empty text with no header at all and with 7
        // of its 21 bytes.
        header.durationMinutes = 0;
        QTest::newRow("duration 0") << header.bytes() + solarExampleSamples();
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("half a header") << solarExample().bytes().left(7);
    }
    void durationZeroWritesNothing() {
        QFETCH(QByteArray, file);
        QCOMPARE(UniversalMeasurementFile::render(file), QString());
    }

    // Whole seconds, unless the motion interval falls between them.
    void timeStep_data() {
        QTest::addColumn<int>("mpuDecisec");
        QTest::addColumn<QStringList>("firstElapsedLines");
        QTest::addColumn<int>("stepsPerMinute");
        // The three intervals cover both kinds of step. At 1500 ms, whole-second steps would miss
        // the samples at 1.5 and 4.5 seconds. A heading adds the time in seconds or minutes only
        // when it falls on a whole second. The last column is 60000 ms divided by the interval:
        // 120, 60 and 40.
        QTest::newRow("500 ms") << 5
                                << QStringList{"========== Elapsed time: 500ms",
                                               "========== Elapsed time: 1000ms - 1sec",
                                               "========== Elapsed time: 1500ms"}
                                << 120;
        QTest::newRow("1000 ms") << 10
                                 << QStringList{"========== Elapsed time: 1000ms - 1sec",
                                                "========== Elapsed time: 2000ms - 2sec",
                                                "========== Elapsed time: 3000ms - 3sec"}
                                 << 60;
        QTest::newRow("1500 ms") << 15
                                 << QStringList{"========== Elapsed time: 1500ms",
                                                "========== Elapsed time: 3000ms - 3sec",
                                                "========== Elapsed time: 4500ms"}
                                 << 40;
    }
    void timeStep() {
        QFETCH(int, mpuDecisec);
        QFETCH(QStringList, firstElapsedLines);
        QFETCH(int, stepsPerMinute);
        Header header;
        header.durationMinutes = 1;
        header.mpu = 0x80;
        header.mpuDecisec = mpuDecisec;
        // One motion temperature, 2 bytes, per step.
        const QByteArray samples(2 * stepsPerMinute, '\0');
        const QStringList lines =
            UniversalMeasurementFile::render(header.bytes() + samples).split(QLatin1Char('\n'));
        const QStringList elapsed = lines.filter(QStringLiteral("Elapsed"));
        QCOMPARE(elapsed.mid(0, 3), firstElapsedLines);
        QCOMPARE(elapsed.size(), stepsPerMinute);
        // The step that falls exactly on the end of the duration belongs to the measurement, so
        // the last heading is at one full minute.
        QCOMPARE(elapsed.last(), QStringLiteral("========== Elapsed time: 60000ms - 1min"));
    }

    // When several groups are due together they follow in a fixed order.
    void dueGroupsInOrder() {
        Header header;
        header.durationMinutes = 5;
        header.solar = 0x80;
        header.solarSec = 60;
        header.pcu = 0x8000;
        header.pcuSec = 60;
        header.mpu = 0x80;
        // 200 tenths are 20 seconds, the shortest interval here. The 60-second groups and the
        // five-minute group fall on steps that the motion group already has.
        header.mpuDecisec = 200;
        header.obcCom = 0x8000;
        header.obcComSec = 60;
        header.tid = 0x8000;
        header.tid5min = 1;
        // Zeros enough for every step.
        const QString text = UniversalMeasurementFile::render(header.bytes() + QByteArray(1000, '\0'));
        // 300 seconds in steps of 20 make 15 headings. Groups due at the same time share one
        // heading; with one heading for each group the count would be higher.
        QCOMPARE(text.count(QStringLiteral("Elapsed")), 15);
        const QString lastStep = QStringLiteral("========== Elapsed time: 300000ms - 5min\n");
        // Five minutes is the only time at which all five groups are due, because tid5min 1 comes
        // round just once. The order is solar, PCU, motion, computer and radio, then radiation.
        QVERIFY(text.endsWith(lastStep + "Solar panel 1 temperature: 0 C\n"
                                         "Solar panel 2 temperature: 0 C\n"
                                         "Solar panel 3 temperature: 0 C\n"
                                         "Solar panel 4 temperature: 0 C\n"
                                         "Solar panel 5 temperature: 0 C\n"
                                         "Solar panel 6 temperature: 0 C\n"
                                         "PCU1 input current: 0 mA\n"
                                         "MPU1 temperature: 0 C\n"
                                         "RTCC1 temperature: 0 C\n"
                                         "TID1 temperature: 0 C\n"));
    }

    // Every quantity of one group, in the order of its selection flags.
    void everyLineOfAGroup_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");

        // The sample values are chosen to differ within a group wherever they can, so that two
        // quantities read in the wrong order or with the wrong width change the text.
        Header solar;
        solar.durationMinutes = 1;
        solar.solar = 0xfe;
        solar.solarSec = 60;
        Samples solarSamples;
        QString solarText = QStringLiteral("========== Elapsed time: 60000ms - 1min\n");
        for (int p = 1; p <= 6; ++p) {
            // Each panel takes 16 bytes: a signed temperature, five unsigned words and a 32-bit
            // time, all for one panel before the next. For panel 1 the temperature is 105, shown
            // as 10.5 C, and the light sensor value is 601, shown unscaled.
            solarSamples.i16(qint16(100 * p + 5))
                .u16(quint16(600 + p))
                .u16(quint16(100 + p))
                .u16(quint16(4000 + p))
                .u16(quint16(90 + p))
                .u16(quint16(3900 + p))
                .u32(quint32(1600007200 + p));
            // The panel number stands in for the last digit of most values: with p = 3 the pattern
            // 60%1 gives 603, and 10 * p before the fixed .5 gives 30.5 C.
            solarText += QStringLiteral("Solar panel %1 temperature: %2.5 C\n"
                                        "Solar panel %1 light sensor: 60%1\n"
                                        "Solar panel %1 input current: 10%1 mA\n"
                                        "Solar panel %1 input voltage: 400%1 mV\n"
                                        "Solar panel %1 output current: 9%1 mA\n"
                                        "Solar panel %1 output voltage: 390%1 mV\n"
                                        "Solar panel %1 timestamp: 160000720%1 Sun Sep 13 14:26:4%1 2020\n")
                             .arg(p)
                             .arg(10 * p);
        }
        QTest::newRow("solar") << solar.bytes() + QByteArray(solarSamples) << solarText;

        Header pcu;
        pcu.durationMinutes = 1;
        pcu.pcu = 0xfffe;
        pcu.pcuSec = 60;
        Samples pcuSamples;
        // The thirteen 16-bit quantities get consecutive values, so the number in each expected
        // line tells its place in the file. The two enabled flags that follow take one byte each.
        for (quint16 value = 101; value <= 113; ++value)
            pcuSamples.u16(value);
        pcuSamples.byte(1).byte(0);
        QTest::newRow("PCU") << pcu.bytes() + QByteArray(pcuSamples)
                             << QStringLiteral("========== Elapsed time: 60000ms - 1min\n"
                                               "PCU1 input current: 101 mA\n"
                                               "PCU1 output current: 102 mA\n"
                                               "PCU1 output voltage: 103 mV\n"
                                               "PCU1 input current: 104 mA\n"
                                               "PCU1 output current: 105 mA\n"
                                               "PCU1 output voltage: 106 mV\n"
                                               "PCU1 regulated bus voltage: 107 mV\n"
                                               "PCU1 unregulated bus voltage: 108 mV\n"
                                               "PCU1 OBC1 current: 109 mA\n"
                                               "PCU1 OBC2 current: 110 mA\n"
                                               "PCU1 battery voltage: 111 mV\n"
                                               "PCU1 battery charge current: 112 mA\n"
                                               "PCU1 battery dischage current: 113 mA\n"
                                               "PCU1 battery charge enabled: 1\n"
                                               "PCU1 battery discharge enabled: 0\n");

        Header pcu2 = pcu;
        // Bit 0 is usePcu2, which changes the label and reads nothing. The two bits above it
        // select the charge and discharge flags, so only two bytes follow, with values opposite to
        // those in the PCU row.
        pcu2.pcu = 0x0007;
        QTest::newRow("PCU2") << pcu2.bytes() + QByteArray(Samples().byte(0).byte(1))
                              << QStringLiteral("========== Elapsed time: 60000ms - 1min\n"
                                                "PCU2 battery charge enabled: 0\n"
                                                "PCU2 battery discharge enabled: 1\n");

        Header mpu;
        mpu.durationMinutes = 1;
        mpu.mpu = 0xfc;
        // 255 tenths are 25.5 seconds, so one minute holds two steps, at 25.5 and 51 seconds; a
        // third at 76.5 would lie past the end.
        mpu.mpuDecisec = 255;
        // Seven values for each sensor: the temperature, then X, Y and Z of the gyroscope and of
        // the magnetometer. Only the temperature is scaled: -15 becomes -1.5 C and 300 becomes 30
        // C without a decimal, while the axes are shown as stored.
        const QByteArray mpuSamples = Samples().i16s({-15, 1, -2, 3, 4, 5, -6, 300, 7, 8, 9, -10, 11, 12});
        // The second step's samples are all zero.
        QTest::newRow("motion") << mpu.bytes() + mpuSamples + QByteArray(mpuSamples.size(), '\0')
                                << QStringLiteral("========== Elapsed time: 25500ms\n"
                                                  "MPU1 temperature: -1.5 C\n"
                                                  "MPU1 gyroscope: X=1 Y=-2 Z=3\n"
                                                  "MPU1 magnetometer: X=4 Y=5 Z=-6\n"
                                                  "MPU2 temperature: 30 C\n"
                                                  "MPU2 gyroscope: X=7 Y=8 Z=9\n"
                                                  "MPU2 magnetometer: X=-10 Y=11 Z=12\n"
                                                  "========== Elapsed time: 51000ms - 51sec\n"
                                                  "MPU1 temperature: 0 C\n"
                                                  "MPU1 gyroscope: X=0 Y=0 Z=0\n"
                                                  "MPU1 magnetometer: X=0 Y=0 Z=0\n"
                                                  "MPU2 temperature: 0 C\n"
                                                  "MPU2 gyroscope: X=0 Y=0 Z=0\n"
                                                  "MPU2 magnetometer: X=0 Y=0 Z=0\n");

        Header obcCom;
        obcCom.durationMinutes = 1;
        obcCom.obcCom = 0xffc0;
        obcCom.obcComSec = 60;
        // Temperatures are signed tenths, while the current and the voltage of the radio are
        // unsigned and unscaled: 215 gives 21.5 C but 450 gives 450 mA. The two kinds alternate in
        // the file, so the order matters.
        const QByteArray obcComSamples =
            Samples().i16(215).i16(-3).i16(400).u16(450).i16(-20).i16(123).u16(5000).i16(350).i16(-1);
        QTest::newRow("computer and radio") << obcCom.bytes() + obcComSamples
                                            << QStringLiteral("========== Elapsed time: 60000ms - 1min\n"
                                                              "RTCC1 temperature: 21.5 C\n"
                                                              "RTCC2 temperature: -0.3 C\n"
                                                              "OBC temperature: 40 C\n"
                                                              "COM current: 450 mA\n"
                                                              "EPS2A temperature#1: -2 C\n"
                                                              "EPS2A temperature#2: 12.3 C\n"
                                                              "COM voltage: 5000 mV\n"
                                                              "COM temperature: 35 C\n"
                                                              "Spectrum analyzer temperature: -0.1 C\n");

        Header tid;
        // The shortest interval of this group is five minutes, so a shorter duration would hold no
        // step at all.
        tid.durationMinutes = 5;
        tid.tid = 0xffc0;
        tid.tid5min = 1;
        // Each sensor takes 12 bytes: temperature, serial, two 3-byte RADFET values and voltage.
        // The digits ffffff must come out as 16777215 and the serial 65535 as itself, so neither
        // may be read as signed. 000100 gives 256 only with the high byte first.
        const QByteArray tidSamples = Samples()
                                          .i16(222)
                                          .u16(4242)
                                          .int24("010203")
                                          .int24("ffffff")
                                          .u16(5005)
                                          .i16(-7)
                                          .u16(65535)
                                          .int24("000000")
                                          .int24("000100")
                                          .u16(4995);
        QTest::newRow("radiation") << tid.bytes() + tidSamples
                                   << QStringLiteral("========== Elapsed time: 300000ms - 5min\n"
                                                     "TID1 temperature: 22.2 C\n"
                                                     "TID1 serial: 4242\n"
                                                     "TID1 RADFET1: 66051uV\n"
                                                     "TID1 RADFET2: 16777215uV\n"
                                                     "TID1 voltage: 5005mV\n"
                                                     "TID2 temperature: -0.7 C\n"
                                                     "TID2 serial: 65535\n"
                                                     "TID2 RADFET1: 0uV\n"
                                                     "TID2 RADFET2: 256uV\n"
                                                     "TID2 voltage: 4995mV\n");
    }
    void everyLineOfAGroup() {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        // Comparing lists of lines lets a failure name the first line that differs, which is
        // easier to read than two long strings.
        QCOMPARE(UniversalMeasurementFile::render(file).split(QLatin1Char('\n')),
                 text.split(QLatin1Char('\n')));
    }

    // The file reassembly writes the text straight into the downloaded file.
    void writesIntoAStream() {
        QByteArray written;
        QTextStream out(&written);
        UniversalMeasurementFile::render(solarExample().bytes() + solarExampleSamples(), out);
        // QTextStream buffers its output, so without the flush the byte array could still be empty
        // or incomplete when it is compared.
        out.flush();
        QCOMPARE(QString::fromUtf8(written), solarExampleText);
    }
};

QTEST_GUILESS_MAIN(TestUniversalMeasurement)
#include "tst_universalmeasurement.moc"
