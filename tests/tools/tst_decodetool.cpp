/*
 * Runs the decoding tool as a separate process and checks its exit code, standard output and
 * standard error, as a user would see them. Small builders make packets with fixed contents, code
 * and frame them, and turn them into hexadecimal lines; for recordings the simulator makes the
 * samples and helpers convert them to other file formats. Results come back through ToolRun, and
 * jsonLines turns the JSON output into objects whose decoded bytes are compared with the packet
 * that went in. The tests share one temporary directory, so a test that needs a recording makes it
 * first.
 */
#include "frontends/simulation/PassSimulation.h"
#include "frontends/simulation/WavWriter.h"
#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "racoder/RaFrameEncoder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolRun.h"
#include "tracking/PassTracker.h"
#include "tracking/TleFile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <random>

namespace {

// Log lines are received from 2021-03-01T12:00:00Z on, one second apart.
const QDateTime kFirstLine = QDateTime::fromSecsSinceEpoch(1614600000, Qt::UTC);

// Upper case matters: the tool rejects a frame line with lower-case digits, as
// decodesTheStationsPacketLog checks.
QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// The encoder is told only the bytes and their number, no mode. The tests expect the tool to
// report a coded telemetry packet as RA128 and a coded file fragment as RA256.
QByteArray raCoded(const QByteArray& packet) {
    const std::vector<uint8_t> frame =
        RaFrameEncoder().encode(reinterpret_cast<const uint8_t*>(packet.constData()), size_t(packet.size()));
    return QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size()));
}

// As KELP-1 sends it: 4 bytes before and after the coded frame.
QByteArray kelp1Framed(const QByteArray& coded) {
    return QByteArray::fromHex("2DD40000") + coded + QByteArray::fromHex("00000000");
}

// The seed fills the ten signature bytes, so packets with the same timestamp still differ. The
// same arguments give the same bytes, which the log test uses to make a repeated packet.
QByteArray telemetry(qint64 timestamp, quint8 seed) {
    k1obc::SolarPanelTelemetryPacket packet;
    packet.setTimestamp(quint32(timestamp));
    packet.setSignature(QByteArray(10, char(seed)));
    return packet.toByteArray();
}

// A downloaded spectrum measurement: its 21-byte header and 250 points.
QByteArray spectrumFile() {
    // Four little-endian 32-bit values fill bytes 0 to 15, and the header bytes not set here stay
    // zero. The first two values come back as the time stamp and start frequency lines of the
    // .satfile that the log test reads.
    QByteArray file(21, '\0');
    const quint32 header[] = {1614590000, 437000000, 437249000, 1000};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<quint32>(header[i], file.data() + 4 * i);
    file[18] = 7;
    // The points run from 0 to 199, then from 0 to 49. With the header that makes 21 + 250 = 271
    // bytes, the size decodesFramesAsReceived looks for in the output.
    for (int point = 0; point < 250; ++point)
        file.append(char(point % 200));
    return file;
}

// The index counts from zero while the tool prints it from one: index 0 of count 2 appears as 1/2.
// The entry carries the size of the whole file, not that of the fragment.
QByteArray fileFragment(const QByteArray& file, int index, int count, const QDateTime& sent = kFirstLine) {
    k1obc::FileEntry entry;
    entry.setType(21);
    entry.setSize(quint32(file.size()));
    entry.setName(QStringLiteral("sweep"));
    k1obc::FileDownloadPacket packet;
    packet.setTimestamp(quint32(sent.toSecsSinceEpoch()));
    packet.setIndex(quint16(index));
    packet.setCount(quint16(count));
    packet.setEntry(entry);
    // Passes everything from the fragment's offset to the end of the file, which for index 0 is
    // all 271 bytes.
    packet.setData(file.mid(index * k1obc::FileDownloadPacket::fragmentBytes));
    // Each fragment gets its own signature, ten bytes of 0x70 for the first and of 0x71 for the
    // second. They end the packet, and the text output shows them after "auth".
    packet.setSignature(QByteArray(10, char(0x70 + index)));
    return packet.toByteArray();
}

// A HAM repeater packet (type 8, 256 bytes: RA256 carries it whole) stamped
// 1000 s after the epoch, which the plausibility test admits.
QByteArray hamRepeaterPacket() {
    // The fixed seed gives the same 256 bytes on each call. Type and time stamp overwrite random
    // bytes, so they are set after the loop: byte 0 is the type, bytes 1 to 4 are the
    // little-endian time stamp, which datesAnOldRecording replaces.
    std::mt19937 random(8);
    QByteArray packet(256, '\0');
    for (char& byte : packet)
        byte = char(random());
    packet[0] = 8;
    qToLittleEndian<quint32>(1000, packet.data() + 1);
    return packet;
}

// With the default empty input the tool's standard input is closed at once, so a run that reads it
// meets the end instead of waiting.
ToolRun runTool(const QStringList& arguments, const QByteArray& input = QByteArray()) {
    return ToolRun::of(QStringLiteral(TIDEWATCH_DECODE_TOOL), arguments, input);
}

// Callers check the exit code before they decode; a recording that was never made would otherwise
// look like a decoding failure.
ToolRun simulate(const QStringList& arguments) {
    return ToolRun::of(QStringLiteral(TIDEWATCH_SIM_TOOL), arguments);
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An 8-bit recording as 16-bit integers, full scale kept.
std::vector<short> toCs16(const QByteArray& cu8) {
    // The middle of the unsigned range is 127.5, so 0 becomes -127.5 * 256 = -32640 and 255
    // becomes 32640, both within 16 bits. Bytes go through quint8 because char may be signed, and
    // 255 would then count as -1.
    std::vector<short> samples;
    for (const char byte : cu8)
        samples.push_back(short(std::lround((quint8(byte) - 127.5) * 256.0)));
    return samples;
}

// What SDR programs record: a WAV file of 16-bit I and Q channels.
bool writeWav(const QString& path, const QByteArray& cu8, int rateHz, int channels = 2) {
    SF_INFO info{};
    info.samplerate = rateHz;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* wav = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!wav)
        return false;
    const std::vector<short> samples = toCs16(cu8);
    const sf_count_t frames = sf_count_t(samples.size()) / channels;
    const bool written = sf_writef_short(wav, samples.data(), frames) == frames;
    // sf_close stands first so that the file is closed even when the write fell short; behind the
    // && it would be skipped.
    return sf_close(wav) == 0 && written;
}

// A newline at the end leaves an empty last piece, which is skipped. A line that is not a JSON
// object still adds an empty object: it counts in the size, and its values read as empty strings,
// so a comparison with expected text fails.
QList<QJsonObject> jsonLines(const QByteArray& out) {
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the rows with which its
// namesake is run, and init runs before each row. Files made by one test stay for the later ones,
// so tests write their recordings anew even where names such as pass.cu8 are the same.
class TestDecodeTool : public QObject {
    Q_OBJECT

private slots:
    // If the temporary directory could not be made, the test fails here and its body is not run.
    void init() { QVERIFY(m_dir.isValid()); }

    // A packet log as the station writes it with KELP-1: framed RA frames,
    // re-decoded through the manual input.
    void decodesTheStationsPacketLog() {
        const QByteArray file = spectrumFile();
        // Different outcomes in one log: two fragments that complete a file, a telemetry packet,
        // the same packet again as a repeat, a stamp two years old, and lower-case digits.
        // Replacing 0 by a makes sure that the last line holds a letter, since digits alone look
        // the same in both cases.
        const QStringList frames{
            hex(kelp1Framed(raCoded(fileFragment(file, 0, 2)))),
            hex(kelp1Framed(raCoded(fileFragment(file, 1, 2)))),
            hex(kelp1Framed(raCoded(telemetry(kFirstLine.toSecsSinceEpoch() - 30, 1)))),
            hex(kelp1Framed(raCoded(telemetry(kFirstLine.toSecsSinceEpoch() - 30, 1)))),
            hex(telemetry(kFirstLine.toSecsSinceEpoch() - 2 * 366 * 86400, 2)),
            hex(telemetry(0, 3)).toLower().replace('0', 'a'),
        };
        QString log;
        for (int i = 0; i < frames.size(); ++i) {
            log += "Timestamp: " + kFirstLine.addSecs(i).toString(Qt::ISODate) + "\tSource: SDR 5000 BPS" +
                   "\tENCODED data: " + frames.at(i) + "\n";
        }
        // An empty line, which is not counted, then a packet without time or coding: the seventh
        // frame. It is announced as PRE-DECODED, and its stamp of 0 passes the plausibility test.
        log += "\n" + hex(telemetry(0, 4)) + "\n";
        const QString logPath = m_dir.filePath("kelp1_packets.txt");
        QFile logFile(logPath);
        QVERIFY(logFile.open(QIODevice::WriteOnly) && logFile.write(log.toLatin1()) == log.size());
        // Closing flushes the log before the tool, another process, reads it.
        logFile.close();

        const QString downloads = m_dir.filePath("out");
        const ToolRun run = runTool({"--format", "jsonl", "--downloads", downloads, logPath});
        QCOMPARE(run.exitCode, 0);

        const QList<QJsonObject> packets = jsonLines(run.out);
        QStringList seen;
        for (const QJsonObject& packet : packets) {
            // QJsonObject returns its keys sorted, so the expected names are in alphabetical
            // order, whatever order the tool writes them in.
            QCOMPARE(packet.keys(), (QStringList{"auth", "decoded", "encoded", "encoding", "readable",
                                                 "satellite", "source", "timestamp", "type"}));
            QCOMPARE(packet.value("source").toString(), QStringLiteral("FILE"));
            QCOMPARE(packet.value("satellite").toString(), QStringLiteral("KELP-1"));
            // Dropping 11 characters removes the date and the T: 2021-03-01T12:00:00Z becomes
            // 12:00:00Z.
            seen << packet.value("timestamp").toString().mid(11) + " " + packet.value("type").toString() +
                        " " + packet.value("encoding").toString();
        }
        // The log gives no time for the fourth packet, so the list compares that entry with itself
        // and the next check looks only at its end. The list still fixes the number of packets at
        // four.
        QCOMPARE(seen, (QStringList{"12:00:00Z File download 1/2 RA256", "12:00:01Z File download 2/2 RA256",
                                    "12:00:02Z Telemetry 1/4 RA128", seen.value(3)}));
        QVERIFY(seen.value(3).endsWith("Telemetry 1/4 PRE-DECODED"));
        QCOMPARE(packets.at(2).value("decoded").toString(),
                 hex(telemetry(kFirstLine.toSecsSinceEpoch() - 30, 1)));
        // The encoded field keeps the frame as it was logged, with the four bytes on either side;
        // the decoded field is the bare packet.
        QCOMPARE(packets.at(2).value("encoded").toString(), frames.at(2));
        QVERIFY(packets.at(2).value("readable").toString().contains("=== Telemetry1 ==="));

        // The counts add up: 4 announced and 3 rejected make the 7 read, and each rejection has a
        // reason of its own below.
        QVERIFY2(run.err.contains("tidewatch-decode: 7 frames read, 4 packets announced, 3 frames rejected"),
                 qPrintable(run.err));
        QVERIFY(run.err.contains("  1 implausible header\n"));
        QVERIFY(run.err.contains("  1 not upper-case hexadecimal\n"));
        QVERIFY(run.err.contains("  1 repeated packet from the same source\n"));

        // Fragments 1/2 and 2/2 complete the file, so it has its final name without .partial,
        // beside one table and one picture of the spectrum.
        const QDir out(downloads);
        QVERIFY(out.exists("kelp1_sweep.satfile"));
        QCOMPARE(out.entryList({"kelp1_spectrum_*.csv"}).size(), 1);
        QCOMPARE(out.entryList({"kelp1_spectrum_*.png"}).size(), 1);
        QFile satfile(out.filePath("kelp1_sweep.satfile"));
        QVERIFY(satfile.open(QIODevice::ReadOnly));
        QVERIFY(satfile.readAll().startsWith("time stamp: 1614590000\nstart frequency: 437000000\n"));
    }

    // A damaged input, a line of 8 MB: skipped with a warning naming the
    // input and the line, and decoding goes on with the next line.
    void skipsOverlongLines() {
        const QString frame = hex(telemetry(0, 5));
        // 8 << 20 tabs are 8388608 bytes, 128 times the limit of 65536 that the warning names. The
        // second line is a whole packet, which must still decode.
        const QByteArray input =
            "Timestamp: 2021-03-01T12:00:00Z" + QByteArray(8 << 20, '\t') + "\n" + frame.toLatin1() + "\n";
        const QString path = m_dir.filePath("damaged.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(input) == input.size());
        file.close();
        // The same bytes go in both ways, because the warning names the path in one case and
        // standard input in the other.
        for (const bool fromStandardInput : {false, true}) {
            const ToolRun run = fromStandardInput
                                ? runTool({"--format", "jsonl", "--downloads", m_dir.filePath("out")}, input)
                                : runTool({"--format", "jsonl", "--downloads", m_dir.filePath("out"), path});
            QCOMPARE(run.exitCode, 0);
            const QString name = fromStandardInput ? QStringLiteral("standard input") : path;
            QVERIFY2(run.err.contains(name + ": line 1 is longer than 65536 bytes, skipped"),
                     qPrintable(run.err));
            // The skipped line does not count as a frame, so just the second line appears in the
            // summary.
            QVERIFY2(run.err.contains("1 frame read, 1 packet announced"), qPrintable(run.err));
            QCOMPARE(jsonLines(run.out).value(0).value("decoded").toString(), frame);
        }
    }

    // A receiver's frames from standard input, received now: the sync packet
    // sets the mode for the RA256 frame after it.
    void decodesFramesAsReceived() {
        const QByteArray sync =
            QByteArray::fromHex(
                "97fdd37b0f1f6d08f7835d9e5982c0fd1dcaad3b5bebd493e14a04d228ddf90153d2e66c5b25653"
                "1c57ce7f138612d5c033ac68890db8c8c42f3517543a08393") +
            QByteArray::fromHex("00ffffff0000");
        // Stamped with the present time, because the tool judges the stamp against the time of
        // reception, which here is now. The default, kFirstLine, is more than a year old and would
        // be rejected as implausible.
        const QByteArray fragment = fileFragment(spectrumFile(), 0, 2, QDateTime::currentDateTimeUtc());
        // Three lines for three cases: the sync packet, the fragment coded but without the framing
        // bytes used for KELP-1, and 100 equal bytes, a length the tool does not know.
        const QString input =
            hex(sync) + "\n" + hex(raCoded(fragment)) + "\n" + hex(QByteArray(100, '\x11')) + "\n";
        const ToolRun run =
            runTool({"--as-received", "--satellite", "kelpp", "--downloads", m_dir.filePath("out")},
                    input.toLatin1());
        QCOMPARE(run.exitCode, 0);
        const QString text = QString::fromUtf8(run.out);
        QVERIFY(text.contains(
            " FILE | TX Sync | - | KELP-P ---\n=== Sync packet ===\n\n5000 bps, mode: RA256\n\n"));
        QVERIFY(text.contains(" FILE | File download 1/2 | RA256 | KELP-P | auth " + hex(fragment.right(10)) +
                              " ---\n"));
        QVERIFY(text.contains("Z === FileDownload ===\n\nname: sweep, type: Spectrum, size: 271"));
        QVERIFY2(run.err.contains(
                     "3 frames read, 2 packets announced, 1 frame rejected\n  1 unknown packet length"),
                 qPrintable(run.err));
        // The input ended before the second fragment: the first waits in the partial file.
        QVERIFY(QFile::exists(m_dir.filePath("out/kelpp_sweep.satfile.partial")));
    }

    // A pass as a dongle would record it, with noise and off the centre:
    // demodulated at every rate, the sync packet switches the decoder to
    // RA256 for the frame at 5000 bit/s.
    void decodesAnIqRecording() {
        const QString recording = m_dir.filePath("pass.cu8");
        const QByteArray packet = hamRepeaterPacket();
        // The given seed keeps the noise the same from run to run. The offset of -7300 Hz goes to
        // both tools: the simulator puts the signal there and the decoder expects it there.
        const ToolRun generated =
            simulate({"--output", recording, "--satellite", "kelp1", "--rate", "5000", "--mode", "RA256",
                      "--packet", hex(packet), "--ebn0", "14", "--seed", "5", "--offset", "-7300"});
        QCOMPARE(generated.exitCode, 0);

        const ToolRun run = runTool({"--iq", recording, "--offset", "-7300", "--format", "jsonl", "--downloads",
                                 m_dir.filePath("out")});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> packets = jsonLines(run.out);
        // The simulator sends a sync packet ahead of the given one, so a whole pass yields two
        // packets and the one to compare is at index 1. The recording tests below rely on this
        // order.
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(0).value("source").toString(), QStringLiteral("SDR 1250 BPS"));
        QCOMPARE(packets.at(0).value("type").toString(), QStringLiteral("TX Sync"));
        QCOMPARE(packets.at(1).value("source").toString(), QStringLiteral("SDR 5000 BPS"));
        QCOMPARE(packets.at(1).value("type").toString(), QStringLiteral("HAM repeater"));
        QCOMPARE(packets.at(1).value("encoding").toString(), QStringLiteral("RA256"));
        QCOMPARE(packets.at(1).value("satellite").toString(), QStringLiteral("KELP-1"));
        QCOMPARE(packets.at(1).value("decoded").toString(), hex(packet));
        // The number of frames read is left open; the check fixes only the two packets announced.
        QVERIFY2(run.err.contains(" frames read, 2 packets announced, "), qPrintable(run.err));
        // A recording tunes no dongle, and each packet is printed once, on standard output.
        QVERIFY2(!run.err.contains("Tuned to") && !run.err.contains("Sync packet"), qPrintable(run.err));
    }

    // Recordings as dongles and SDR programs make them, at their own rates
    // and with the signal somewhere unknown: resampled to the chain's rate,
    // the signal found in the spectrum.
    void decodesRecordingsAtOtherRatesAndFormats_data() {
        // The ending of fileName decides which conversion the test applies. The options tell the
        // tool what it cannot take from the file: the raw recordings need their rate, the .dat
        // file its format as well, and the WAV file neither.
        QTest::addColumn<int>("rateHz");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("rtl_sdr at 2.048 MS/s, cu8")
            << 2048000 << "pass.cu8" << QStringList{"--sample-rate", "2048000"};
        QTest::newRow("16-bit I/Q WAV at 1.024 MS/s, rate from the header")
            << 1024000 << "pass.wav" << QStringList{};
        QTest::newRow("cs16 at 2.4 MS/s, format named")
            << 2400000 << "pass.dat" << QStringList{"--input-format=cs16", "--sample-rate=2400000"};
        QTest::newRow("cf32 at 3.2 MS/s")
            << 3200000 << "pass.cfile" << QStringList{"--sample-rate", "3200000"};
    }

    // The simulator writes 8-bit samples, so each row starts from generated.cu8 at its own rate
    // and turns it into the row's format. The simulator is told the offset of -41300 Hz; the
    // decoder gets "auto" and has to find it.
    void decodesRecordingsAtOtherRatesAndFormats() {
        QFETCH(int, rateHz);
        QFETCH(QString, fileName);
        QFETCH(QStringList, options);
        const QString generatedPath = m_dir.filePath("generated.cu8");
        const QByteArray packet = hamRepeaterPacket();
        QCOMPARE(simulate({"-o", generatedPath, "--sample-rate", QString::number(rateHz), "--packet",
                           hex(packet), "--ebn0", "14", "--offset", "-41300"})
                     .exitCode,
                 0);
        const QByteArray cu8 = TestFiles::read(generatedPath);
        QVERIFY(!cu8.isEmpty());
        const QString recording = m_dir.filePath(fileName);
        if (fileName.endsWith(".wav")) {
            QVERIFY(writeWav(recording, cu8, rateHz));
        } else if (fileName.endsWith(".dat")) {
            const std::vector<short> cs16 = toCs16(cu8);
            QVERIFY(writeAll(recording,
                             QByteArray(reinterpret_cast<const char*>(cs16.data()), int(2 * cs16.size()))));
        } else if (fileName.endsWith(".cfile")) {
            // Scaled to the range from -1 to 1: byte 0 gives -127.5 / 127.5 = -1 and byte 255
            // gives 1. Each value takes four bytes, hence the factor in the size below.
            std::vector<float> cf32;
            for (const char byte : cu8)
                cf32.push_back(float((quint8(byte) - 127.5) / 127.5));
            QVERIFY(writeAll(recording,
                             QByteArray(reinterpret_cast<const char*>(cf32.data()), int(4 * cf32.size()))));
        } else {
            // QFile::rename does not overwrite, and an earlier test may have left pass.cu8 in the
            // shared directory, so the target is removed first.
            QFile::remove(recording);
            QVERIFY(QFile::rename(generatedPath, recording));
        }

        const ToolRun run = runTool(QStringList{"--iq", recording, "--offset", "auto", "--format", "jsonl",
                                            "--downloads", m_dir.filePath("out")} +
                                options);
        QCOMPARE(run.exitCode, 0);
        const QRegularExpression found("downlink found at (-?\\d+) Hz");
        const QRegularExpressionMatch match = found.match(run.err);
        QVERIFY2(match.hasMatch(), qPrintable(run.err));
        // Adding 41300 gives the error of the search: a signal found at -41260 Hz is 40 Hz off and
        // passes, one at -41200 Hz is 100 Hz off and fails.
        QVERIFY(std::abs(match.captured(1).toInt() + 41300) < 100);
        const QList<QJsonObject> packets = jsonLines(run.out);
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(1).value("decoded").toString(), hex(packet));
    }

    // rtl_sdr's pipe: tidewatch-sim writes standard output, tidewatch-decode
    // reads standard input, at a dongle's rate.
    void decodesStandardInput() {
        const QByteArray packet = hamRepeaterPacket();
        // Both processes must run at once, which ToolRun cannot do, as it waits for one program to
        // end. They are connected before either starts, because QProcess sets up its channels at
        // the start.
        QProcess simulator;
        QProcess decoder;
        simulator.setStandardOutputProcess(&decoder);
        decoder.start(TIDEWATCH_DECODE_TOOL, {"--iq", "-", "--sample-rate", "1024000", "--offset", "12000",
                                              "--downloads", m_dir.filePath("out")});
        simulator.start(TIDEWATCH_SIM_TOOL, {"--output", "-", "--sample-rate", "1024000", "--packet",
                                             hex(packet), "--offset", "12000", "--ebn0", "14"});
        // The simulator is waited for first: its end closes the pipe, which tells the decoder that
        // the recording is over.
        QVERIFY(simulator.waitForFinished(60000) && decoder.waitForFinished(60000));
        QCOMPARE(simulator.exitCode(), 0);
        QCOMPARE(decoder.exitCode(), 0);
        const QString text = QString::fromUtf8(decoder.readAllStandardOutput());
        QVERIFY2(
            text.contains(" SDR 5000 BPS | HAM repeater | RA256 | KELP-1 | auth " + hex(packet.right(10))),
            qPrintable(text));
        // The simulator's standard output carries the samples, so its report has to go to standard
        // error.
        QVERIFY(QString::fromUtf8(simulator.readAllStandardError()).contains("standard output: "));
    }

    // A pass recorded two years ago: its packets' time stamps fail the
    // plausibility test against today, and the summary names the option
    // that dates the recording; dated, the packets carry the recording's time.
    void datesAnOldRecording() {
        const QDateTime recordedAt = QDateTime::currentDateTimeUtc().addYears(-2).addSecs(-3600);
        QByteArray packet = hamRepeaterPacket();
        // Just bytes 1 to 4 change, so that the packet carries the time at which the recording is
        // said to begin.
        qToLittleEndian<quint32>(quint32(recordedAt.toSecsSinceEpoch()), packet.data() + 1);
        const QString recording = m_dir.filePath("old-pass.cu8");
        QCOMPARE(simulate({"-o", recording, "--packet", hex(packet), "--gap", "3"}).exitCode, 0);

        const QStringList options{"--iq",  recording,     "--format",
                                  "jsonl", "--downloads", m_dir.filePath("out")};
        const ToolRun undated = runTool(options);
        QCOMPARE(undated.exitCode, 0);
        // The dated run below gives two packets; here the HAM repeater packet is rejected for its
        // old stamp and one remains.
        QCOMPARE(jsonLines(undated.out).size(), 1);
        QVERIFY2(
            undated.err.contains(" implausible header\n  (1 of them was time-stamped a year or more before "
                                 "the time of reception") &&
                undated.err.contains("--recorded-at TIME"),
            qPrintable(undated.err));

        const ToolRun dated = runTool(options + QStringList{"--recorded-at", recordedAt.toString(Qt::ISODate)});
        QCOMPARE(dated.exitCode, 0);
        const QList<QJsonObject> packets = jsonLines(dated.out);
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(1).value("decoded").toString(), hex(packet));
        // The frame ends about 6 s into the recording: 3 s of silence, the sync packet, 3 s more.
        const QDateTime stamped =
            QDateTime::fromString(packets.at(1).value("timestamp").toString(), Qt::ISODate);
        // The option and the packet's time are in whole seconds while recordedAt keeps its
        // milliseconds, so the check allows a span: recorded at 12:00:00.9 and stamped 12:00:07,
        // the difference of 6.1 s counts as 6.
        QVERIFY2(recordedAt.secsTo(stamped) >= 6 && recordedAt.secsTo(stamped) <= 8,
                 qPrintable(packets.at(1).value("timestamp").toString()));
        QVERIFY(!dated.err.contains("--recorded-at"));
    }

    // A recording made while the ISS rose over the station, 9 kHz off by
    // Doppler: followed through the station's tracking path, it decodes.
    void followsTheDopplerShiftOfARecording() {
        const QString elements = QStringLiteral(TIDEWATCH_SOURCE_DIR "/examples/elements.txt");
        const QDateTime recordedAt = QDateTime::fromString("2020-01-25T15:01:30Z", Qt::ISODate);
        PassTracker tracker;
        ElementSet set;
        QVERIFY(TleFile::load(elements, 25544, set));
        tracker.propagator().setElements(set);
        // The same station as in the options of the corrected run, but with the opposite sign of
        // the longitude: the propagator gets -19.04804 where --lon gets 19.04804. Changing just
        // one of them would track the pass from another place.
        tracker.propagator().setStation({47.48675, -19.04804, 275.0});
        QVERIFY(tracker.propagator().prepare());
        const double downlinkHz = 437345000.0;
        // Scales the shift from a 100 MHz carrier to the downlink: 2000 Hz there become 2000 *
        // 437345000 / 1e8 = 8746.9 Hz here. Seconds count from the start of the recording.
        const auto shiftAt = [&](qint64 seconds) {
            return tracker.track(recordedAt.addSecs(seconds).toMSecsSinceEpoch(), downlinkHz).doppler100Hz *
                   downlinkHz / 1e8;
        };
        const double shiftHz = shiftAt(0);
        QVERIFY2(shiftHz > 8000.0, qPrintable(QString::number(shiftHz)));

        const QString recording = m_dir.filePath("iss-pass.cu8");
        const QByteArray packet = hamRepeaterPacket();
        // The simulated shift starts at the tracker's value, rounded to whole Hz, and its drift is
        // the change over the first second, so both come from the same orbit that the corrected
        // run follows.
        QCOMPARE(simulate({"-o", recording, "--packet", hex(packet), "--ebn0", "14", "--offset",
                           QString::number(std::lround(shiftHz)), "--drift",
                           QString::number(shiftAt(1) - shiftHz)})
                     .exitCode,
                 0);
        const QStringList options{"--iq",     recording, "--recorded-at", recordedAt.toString(Qt::ISODate),
                                  "--format", "jsonl",   "--downloads",   m_dir.filePath("out")};
        const ToolRun uncorrected = runTool(options);
        QCOMPARE(uncorrected.exitCode, 0);
        // Without correction not even the sync packet is found, so the two packets of the next run
        // are owed to the tracking.
        QCOMPARE(jsonLines(uncorrected.out).size(), 0);
        const ToolRun corrected = runTool(options + QStringList{"--tle", elements, "--sat", "25544", "--lat",
                                                            "47.48675", "--lon", "19.04804", "--alt", "275"});
        QCOMPARE(corrected.exitCode, 0);
        const QList<QJsonObject> packets = jsonLines(corrected.out);
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(1).value("decoded").toString(), hex(packet));
    }

    // On a terminal a progress line shows the position in the recording and
    // the speed; into a pipe or file no carriage returns are written.
    void showsProgressOnATerminalOnly() {
        const QString recording = m_dir.filePath("progress.cu8");
        QCOMPARE(simulate({"-o", recording, "--packet", hex(hamRepeaterPacket())}).exitCode, 0);
        // Standard output goes to /dev/null within the command, so that standard error, with the
        // progress line, is what the terminal shows. Filling the three places in one arg() call
        // keeps a % in a path from being taken for another place.
        const QString command = QStringLiteral("%1 --iq %2 --downloads %3 >/dev/null")
                                    .arg(TIDEWATCH_DECODE_TOOL, recording, m_dir.filePath("out"));
        QProcess terminal;
        // script runs the command on a pseudo-terminal, which a QProcess pipe is not. With -e it
        // returns the command's exit code, without which the check for 0 would say nothing about
        // the tool; -q leaves out its own messages.
        terminal.start("script", {"-qec", command, "/dev/null"});
        QVERIFY(terminal.waitForFinished(60000));
        QCOMPARE(terminal.exitCode(), 0);
        const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
        QVERIFY2(
            QRegularExpression("\\rtidewatch-decode: [0-9.]+ s of recording decoded, [0-9.]+ x real time")
                .match(shown)
                .hasMatch(),
            qPrintable(shown));
        // ToolRun collects standard error through a pipe, so this run is the case without a
        // terminal.
        const ToolRun piped = runTool({"--iq", recording, "--downloads", m_dir.filePath("out")});
        QVERIFY(!piped.err.contains('\r') && !piped.err.contains("real time"));
    }

    // The packet log of a run is kept and decodes to the same packets again.
    void keepsThePacketLogForDecodingAgain() {
        const QString recording = m_dir.filePath("pass.cu8");
        const QByteArray packet = hamRepeaterPacket();
        QCOMPARE(simulate({"-o", recording, "--packet", hex(packet), "--ebn0", "14"}).exitCode, 0);
        const QString log = m_dir.filePath("logs/pass.txt");
        QVERIFY(QDir().mkpath(m_dir.filePath("logs")));
        const ToolRun first = runTool({"--iq", recording, "--output-log", log, "--format", "jsonl", "--downloads",
                                   m_dir.filePath("out")});
        QCOMPARE(first.exitCode, 0);
        const QList<QJsonObject> received = jsonLines(first.out);
        QCOMPARE(received.size(), 2);
        QVERIFY(TestFiles::read(log).contains("\tENCODED data: " +
                                      received.at(1).value("encoded").toString().toLatin1()));

        const ToolRun again = runTool({log, "--format", "jsonl", "--downloads", m_dir.filePath("out")});
        QCOMPARE(again.exitCode, 0);
        const QList<QJsonObject> redecoded = jsonLines(again.out);
        // Two packets were received but one comes back, so index 0 here matches index 1 of the
        // first run. The equal times show that the time is taken from the log and not from the
        // moment of decoding.
        QCOMPARE(redecoded.size(), 1);
        QCOMPARE(redecoded.at(0).value("decoded").toString(), hex(packet));
        QCOMPARE(redecoded.at(0).value("timestamp").toString(), received.at(1).value("timestamp").toString());
    }

    // Input that is not what the mode expects: a message, exit 2, nothing echoed.
    void refusesInputOfTheWrongKind() {
        const QString recording = m_dir.filePath("pass.cu8");
        QCOMPARE(simulate({"-o", recording, "--packet", hex(hamRepeaterPacket())}).exitCode, 0);
        const ToolRun asFrames = runTool({recording, "--downloads", m_dir.filePath("out")});
        QCOMPARE(asFrames.exitCode, 2);
        QVERIFY2(asFrames.err.contains(recording + " looks like a recording, not frames: use --iq"),
                 qPrintable(asFrames.err));
        // Standard input has no file name to judge by, so the contents must give the recording
        // away. The limit of 200 characters would be passed if the samples were copied into the
        // message.
        const ToolRun piped = runTool({"--downloads", m_dir.filePath("out")}, TestFiles::read(recording));
        QCOMPARE(piped.exitCode, 2);
        QVERIFY(piped.err.contains("standard input looks like a recording"));
        QVERIFY(piped.out.isEmpty() && piped.err.size() < 200);

        const QString mono = m_dir.filePath("mono.wav");
        // The samples are those of pass.cu8; the header's single channel is what makes the file
        // unfit.
        QVERIFY(writeWav(mono, TestFiles::read(recording), 250000, 1));
        const ToolRun monoRun = runTool({"--iq", mono, "--downloads", m_dir.filePath("out")});
        QCOMPARE(monoRun.exitCode, 2);
        QVERIFY2(monoRun.err.contains("a WAV recording needs two channels, I and Q; " + mono + " has 1"),
                 qPrintable(monoRun.err));
        // The rate of 100000 lies below 250000, the lowest that the message for --sample-rate
        // allows.
        const ToolRun slow = runTool({"--iq", mono, "--input-format", "cu8", "--sample-rate", "100000"});
        QCOMPARE(slow.exitCode, 2);
    }

    // A receiver's audio of a KELP-1 pass, written by tidewatch-sim at
    // 44100 Hz or made here at 48000 Hz: both decode through the sound-card
    // chain, the sync packet switching the decoder to RA256 at 1250 bit/s.
    void decodesAReceiversAudio_data() {
        // Neither rate gives a whole number of samples per bit at 1250 bit/s: 44100 / 1250 = 35.28
        // and 48000 / 1250 = 38.4.
        QTest::addColumn<int>("sampleRateHz");
        QTest::newRow("44100 Hz") << 44100;
        QTest::newRow("48000 Hz") << 48000;
    }

    void decodesAReceiversAudio() {
        QFETCH(int, sampleRateHz);
        const QString recording = m_dir.filePath("pass.wav");
        const QByteArray packet = hamRepeaterPacket();
        if (sampleRateHz == 44100) {
            const ToolRun generated = simulate({"--audio", "--output", recording, "--satellite", "kelp1", "--mode",
                                                "RA256", "--packet", hex(packet), "--ebn0", "14", "--seed", "5"});
            QCOMPARE(generated.exitCode, 0);
        } else {
            PassSettings pass;
            pass.rateBps = 1250;
            pass.signal.preambleBits = 16;
            pass.signal.ebN0Db = 14.0;
            const std::vector<std::uint8_t> bytes(packet.begin(), packet.end());
            // The sample rate goes in twice and must agree: it sets how many samples a bit takes
            // and what the WAV header says. If the two differed, the tool would take the bits for
            // shorter or longer than they are.
            QVERIFY(writeMonoWav(recording.toStdString(), sampleRateHz,
                                 simulateAudioPass(pass, {bytes}, sampleRateHz)));
        }

        const ToolRun run =
            runTool({"--wav", recording, "--format", "jsonl", "--downloads", m_dir.filePath("out")});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> packets = jsonLines(run.out);
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(0).value("source").toString(), QStringLiteral("Audio 1250 BPS"));
        QCOMPARE(packets.at(0).value("type").toString(), QStringLiteral("TX Sync"));
        // Unlike in the I/Q test above, the second packet has the same rate as the sync packet,
        // because just the mode changes.
        QCOMPARE(packets.at(1).value("source").toString(), QStringLiteral("Audio 1250 BPS"));
        QCOMPARE(packets.at(1).value("type").toString(), QStringLiteral("HAM repeater"));
        QCOMPARE(packets.at(1).value("encoding").toString(), QStringLiteral("RA256"));
        QCOMPARE(packets.at(1).value("decoded").toString(), hex(packet));
    }

    void refusesBadOptionsAndUnreadableInput_data() {
        // The message is a part of the expected error text. Recordings are named here but not
        // created: a row about a bad option expects that option's message, so options have to be
        // checked before the recording is opened.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown satellite") << QStringList{"--satellite", "kelp2"} << "kelp1, kelpp, vex1";
        QTest::newRow("unknown format") << QStringList{"--format", "xml"} << "text, jsonl";
        QTest::newRow("unknown option") << QStringList{"--fast"} << "Unknown option 'fast'";
        QTest::newRow("missing file") << QStringList{"no-such-log.txt"} << "cannot read no-such-log.txt";
        QTest::newRow("recording beside frame files")
            << QStringList{"--iq", "pass.cu8", "frames.txt"} << "--iq and frame files are alternatives";
        QTest::newRow("missing recording")
            << QStringList{"--iq", "no-such-pass.cu8"} << "cannot read no-such-pass.cu8";
        // The name has no extension that tells the format, so the row gives one to get as far as
        // opening the folder.
        QTest::newRow("recording is a folder")
            << QStringList{"--iq", ".", "--input-format", "cs16"} << "cannot read .: it is a folder";
        QTest::newRow("offset beyond the recording")
            << QStringList{"--iq", "pass.cu8", "--offset", "125001"}
            << "--offset needs a whole number from -125000 to 125000";
        QTest::newRow("offset in kHz")
            << QStringList{"--iq", "pass.cu8", "--offset=7.3k"} << "not \"7.3k\" (or auto)";
        QTest::newRow("offset without recording")
            << QStringList{"--offset", "100"} << "--offset applies to --iq only";
        QTest::newRow("unknown extension")
            << QStringList{"--iq", "pass.iq"} << "give --input-format cu8|cs8|cs16|cf32|wav";
        QTest::newRow("unknown input format") << QStringList{"--iq", "pass.iq", "--input-format", "s16"}
                                              << "--input-format is one of cu8|cs8|cs16|cf32|wav";
        QTest::newRow("rate beyond a dongle's")
            << QStringList{"--iq", "pass.cu8", "--sample-rate", "6000000"}
            << "--sample-rate needs a whole number from 250000 to 3200000";
        QTest::newRow("rate without recording")
            << QStringList{"--sample-rate", "1024000"} << "--sample-rate applies to --iq only";
        // This row and the next two take Doppler tracking apart: no recording time, no station,
        // and a station without elements.
        QTest::newRow("Doppler without recording time")
            << QStringList{"--iq",  "pass.cu8", "--tle", "elements.txt", "--sat",
                           "25544", "--lat",    "0",     "--lon",        "0"}
            << "--tle follows the Doppler shift of a recording: give --iq and --recorded-at";
        QTest::newRow("Doppler without station")
            << QStringList{"--iq",  "pass.cu8", "--tle",         "elements.txt",
                           "--sat", "25544",    "--recorded-at", "2020-01-25T15:01:30Z"}
            << "--tle needs --lat";
        QTest::newRow("station without elements")
            << QStringList{"--iq", "pass.cu8", "--lat", "47"} << "--lat applies to --tle only";
        // The options are complete here, so the missing element file is what is left to refuse.
        QTest::newRow("missing element file")
            << QStringList{"--iq",  "pass.cu8", "--tle",         "no-such-elements.txt",
                           "--sat", "25544",    "--lat",         "0",
                           "--lon", "0",        "--recorded-at", "2020-01-25T15:01:30Z"}
            << "the element file no-such-elements.txt is missing";
        QTest::newRow("unreadable recording time")
            << QStringList{"--iq", "pass.cu8", "--recorded-at", "last tuesday"}
            << "--recorded-at needs an ISO 8601 time";
        QTest::newRow("audio beside an I/Q recording")
            << QStringList{"--wav", "pass.wav", "--iq", "pass.iq"} << "are alternatives";
        QTest::newRow("offset with audio")
            << QStringList{"--wav", "pass.wav", "--offset", "100"} << "--offset applies to --iq only";
        QTest::newRow("missing audio")
            << QStringList{"--wav", "no-such-pass.wav"} << "cannot read no-such-pass.wav";
    }

    void refusesBadOptionsAndUnreadableInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The folder is added behind the row's arguments, so a row must not end with an option
        // that still waits for its value.
        const ToolRun run = runTool(arguments << "--downloads" << m_dir.filePath("out"));
        QCOMPARE(run.exitCode, 2);
        // Errors begin with the program's name and go to standard error alone, so a program
        // reading the packets gets none of them.
        QVERIFY2(run.err.startsWith("tidewatch-decode: ") && run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    void helpNamesEveryOption() {
        const ToolRun run = runTool({"--help"});
        QCOMPARE(run.exitCode, 0);
        // The list is kept by hand: a new option is checked once its name is added here.
        for (const char* option : {"--satellite", "--format", "--downloads", "--as-received", "--iq", "--wav",
                                   "--offset", "--input-format", "--sample-rate", "--recorded-at",
                                   "--output-log", "--tle", "--help", "--version"})
            QVERIFY(run.out.contains(option));
        // The usage line names the program, not the path it was built at.
        QVERIFY(run.out.startsWith("Usage: tidewatch-decode [options]"));
        QVERIFY(!run.out.contains(TIDEWATCH_DECODE_TOOL));
        const ToolRun version = runTool({"--version"});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith("tidewatch-decode "));
    }

private:
    // Made once with the test object and shared by its tests; the directory is removed with its
    // contents when the object is destroyed.
    QTemporaryDir m_dir;
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included after
// the class because Q_OBJECT stands in a .cpp file, and moc's output needs the class definition
// before it.
QTEST_GUILESS_MAIN(TestDecodeTool)
#include "tst_decodetool.moc"
