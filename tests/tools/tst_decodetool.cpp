#include "frontends/simulation/PassSimulation.h"
#include "frontends/simulation/WavWriter.h"
#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "racoder/RaFrameEncoder.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

// Log lines are received from 2021-03-01T12:00:00Z on, one second apart.
const QDateTime kFirstLine = QDateTime::fromSecsSinceEpoch(1614600000, Qt::UTC);

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray raCoded(const QByteArray& packet) {
    const std::vector<uint8_t> frame =
        RaFrameEncoder().encode(reinterpret_cast<const uint8_t*>(packet.constData()), size_t(packet.size()));
    return QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size()));
}

// As KELP-1 sends it: 4 bytes before and after the coded frame.
QByteArray kelp1Framed(const QByteArray& coded) {
    return QByteArray::fromHex("2DD40000") + coded + QByteArray::fromHex("00000000");
}

QByteArray telemetry(qint64 timestamp, quint8 seed) {
    k1obc::SolarPanelTelemetryPacket packet;
    packet.setTimestamp(quint32(timestamp));
    packet.setSignature(QByteArray(10, char(seed)));
    return packet.toByteArray();
}

// A downloaded spectrum measurement: its 21-byte header and 250 points.
QByteArray spectrumFile() {
    QByteArray file(21, '\0');
    const quint32 header[] = {1614590000, 437000000, 437249000, 1000};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<quint32>(header[i], file.data() + 4 * i);
    file[18] = 7;
    for (int point = 0; point < 250; ++point)
        file.append(char(point % 200));
    return file;
}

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
    packet.setData(file.mid(index * k1obc::FileDownloadPacket::fragmentBytes));
    packet.setSignature(QByteArray(10, char(0x70 + index)));
    return packet.toByteArray();
}

// A HAM repeater packet (type 8, 256 bytes: RA256 carries it whole) stamped
// 1000 s after the epoch, which the plausibility test admits.
QByteArray hamRepeaterPacket() {
    std::mt19937 random(8);
    QByteArray packet(256, '\0');
    for (char& byte : packet)
        byte = char(random());
    packet[0] = 8;
    qToLittleEndian<quint32>(1000, packet.data() + 1);
    return packet;
}

struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Run runTool(const QStringList& arguments, const QByteArray& input = QByteArray(),
            const QString& program = QStringLiteral(TIDEWATCH_DECODE_TOOL)) {
    QProcess tool;
    tool.start(program, arguments);
    tool.write(input);
    tool.closeWriteChannel();
    Run run;
    if (!tool.waitForFinished(60000))
        return run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput();
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

QList<QJsonObject> jsonLines(const QByteArray& out) {
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

} // namespace

class TestDecodeTool : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // A packet log as the station writes it with KELP-1: framed RA frames,
    // re-decoded through the manual input.
    void decodesTheStationsPacketLog() {
        const QByteArray file = spectrumFile();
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
        log += "\n" + hex(telemetry(0, 4)) + "\n";
        const QString logPath = m_dir.filePath("kelp1_packets.txt");
        QFile logFile(logPath);
        QVERIFY(logFile.open(QIODevice::WriteOnly) && logFile.write(log.toLatin1()) == log.size());
        logFile.close();

        const QString downloads = m_dir.filePath("out");
        const Run run = runTool({"--format", "jsonl", "--downloads", downloads, logPath});
        QCOMPARE(run.exitCode, 0);

        const QList<QJsonObject> packets = jsonLines(run.out);
        QStringList seen;
        for (const QJsonObject& packet : packets) {
            QCOMPARE(packet.keys(), (QStringList{"auth", "decoded", "encoding", "readable", "satellite",
                                                 "source", "timestamp", "type"}));
            QCOMPARE(packet.value("source").toString(), QStringLiteral("FILE"));
            QCOMPARE(packet.value("satellite").toString(), QStringLiteral("KELP-1"));
            seen << packet.value("timestamp").toString().mid(11) + " " + packet.value("type").toString() +
                        " " + packet.value("encoding").toString();
        }
        QCOMPARE(seen, (QStringList{"12:00:00Z File download 1/2 RA256", "12:00:01Z File download 2/2 RA256",
                                    "12:00:02Z Telemetry 1/4 RA128", seen.value(3)}));
        QVERIFY(seen.value(3).endsWith("Telemetry 1/4 PRE-DECODED"));
        QCOMPARE(packets.at(2).value("decoded").toString(),
                 hex(telemetry(kFirstLine.toSecsSinceEpoch() - 30, 1)));
        QVERIFY(packets.at(2).value("readable").toString().contains("=== Telemetry1 ==="));

        QVERIFY2(run.err.contains("tidewatch-decode: 7 frames read, 4 packets announced, 3 frames rejected"),
                 qPrintable(run.err));
        QVERIFY(run.err.contains("  1 implausible header\n"));
        QVERIFY(run.err.contains("  1 not upper-case hexadecimal\n"));
        QVERIFY(run.err.contains("  1 repeated packet from the same source\n"));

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
        const QByteArray input =
            "Timestamp: 2021-03-01T12:00:00Z" + QByteArray(8 << 20, '\t') + "\n" + frame.toLatin1() + "\n";
        const QString path = m_dir.filePath("damaged.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(input) == input.size());
        file.close();
        for (const bool fromStandardInput : {false, true}) {
            const Run run = fromStandardInput
                                ? runTool({"--format", "jsonl", "--downloads", m_dir.filePath("out")}, input)
                                : runTool({"--format", "jsonl", "--downloads", m_dir.filePath("out"), path});
            QCOMPARE(run.exitCode, 0);
            const QString name = fromStandardInput ? QStringLiteral("standard input") : path;
            QVERIFY2(run.err.contains(name + ": line 1 is longer than 65536 bytes, skipped"),
                     qPrintable(run.err));
            QVERIFY2(run.err.contains("1 frames read, 1 packets announced"), qPrintable(run.err));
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
        const QByteArray fragment = fileFragment(spectrumFile(), 0, 2, QDateTime::currentDateTimeUtc());
        const QString input =
            hex(sync) + "\n" + hex(raCoded(fragment)) + "\n" + hex(QByteArray(100, '\x11')) + "\n";
        const Run run =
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
                     "3 frames read, 2 packets announced, 1 frames rejected\n  1 unknown packet length"),
                 qPrintable(run.err));
        // The input ended before the second fragment: the first waits in the partial file.
        QVERIFY(QFile::exists(m_dir.filePath("out/kelpp_sweep.satfile.partial")));
    }

    // A pass as a dongle would record it, with noise and off the centre:
    // demodulated at every rate, the sync packet switches the decoder to
    // RA256 for the frame at 5000 bit/s.
    void decodesAnIqRecording() {
        const QString recording = m_dir.filePath("pass.iq");
        const QByteArray packet = hamRepeaterPacket();
        const Run generated =
            runTool({"--output", recording, "--satellite", "kelp1", "--rate", "5000", "--mode", "RA256",
                     "--packet", hex(packet), "--ebn0", "14", "--seed", "5", "--offset", "-7300"},
                    {}, QStringLiteral(TIDEWATCH_SIM_TOOL));
        QCOMPARE(generated.exitCode, 0);

        const Run run = runTool({"--iq", recording, "--offset", "-7300", "--format", "jsonl", "--downloads",
                                 m_dir.filePath("out")});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> packets = jsonLines(run.out);
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(0).value("source").toString(), QStringLiteral("SDR 1250 BPS"));
        QCOMPARE(packets.at(0).value("type").toString(), QStringLiteral("TX Sync"));
        QCOMPARE(packets.at(1).value("source").toString(), QStringLiteral("SDR 5000 BPS"));
        QCOMPARE(packets.at(1).value("type").toString(), QStringLiteral("HAM repeater"));
        QCOMPARE(packets.at(1).value("encoding").toString(), QStringLiteral("RA256"));
        QCOMPARE(packets.at(1).value("satellite").toString(), QStringLiteral("KELP-1"));
        QCOMPARE(packets.at(1).value("decoded").toString(), hex(packet));
        QVERIFY2(run.err.contains(" frames read, 2 packets announced, "), qPrintable(run.err));
    }

    // A receiver's audio of a KELP-1 pass, written by tidewatch-sim at
    // 44100 Hz or made here at 48000 Hz: both decode through the sound-card
    // chain, the sync packet switching the decoder to RA256 at 1250 bit/s.
    void decodesAReceiversAudio_data() {
        QTest::addColumn<int>("sampleRateHz");
        QTest::newRow("44100 Hz") << 44100;
        QTest::newRow("48000 Hz") << 48000;
    }

    void decodesAReceiversAudio() {
        QFETCH(int, sampleRateHz);
        const QString recording = m_dir.filePath("pass.wav");
        const QByteArray packet = hamRepeaterPacket();
        if (sampleRateHz == 44100) {
            const Run generated = runTool({"--audio", "--output", recording, "--satellite", "kelp1", "--mode",
                                           "RA256", "--packet", hex(packet), "--ebn0", "14", "--seed", "5"},
                                          {}, QStringLiteral(TIDEWATCH_SIM_TOOL));
            QCOMPARE(generated.exitCode, 0);
        } else {
            PassSettings pass;
            pass.rateBps = 1250;
            pass.signal.preambleBits = 16;
            pass.signal.ebN0Db = 14.0;
            const std::vector<std::uint8_t> bytes(packet.begin(), packet.end());
            QVERIFY(writeMonoWav(recording.toStdString(), sampleRateHz,
                                 simulateAudioPass(pass, {bytes}, sampleRateHz)));
        }

        const Run run =
            runTool({"--wav", recording, "--format", "jsonl", "--downloads", m_dir.filePath("out")});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> packets = jsonLines(run.out);
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(0).value("source").toString(), QStringLiteral("Audio 1250 BPS"));
        QCOMPARE(packets.at(0).value("type").toString(), QStringLiteral("TX Sync"));
        QCOMPARE(packets.at(1).value("source").toString(), QStringLiteral("Audio 1250 BPS"));
        QCOMPARE(packets.at(1).value("type").toString(), QStringLiteral("HAM repeater"));
        QCOMPARE(packets.at(1).value("encoding").toString(), QStringLiteral("RA256"));
        QCOMPARE(packets.at(1).value("decoded").toString(), hex(packet));
    }

    void refusesBadOptionsAndUnreadableInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown satellite") << QStringList{"--satellite", "kelp2"} << "kelp1, kelpp or vex1";
        QTest::newRow("unknown format") << QStringList{"--format", "xml"} << "text or jsonl";
        QTest::newRow("unknown option") << QStringList{"--fast"} << "Unknown option 'fast'";
        QTest::newRow("missing file") << QStringList{"no-such-log.txt"} << "cannot read no-such-log.txt";
        QTest::newRow("recording beside frame files")
            << QStringList{"--iq", "pass.iq", "frames.txt"} << "--iq and frame files are alternatives";
        QTest::newRow("missing recording")
            << QStringList{"--iq", "no-such-pass.iq"} << "cannot read no-such-pass.iq";
        QTest::newRow("recording is a folder") << QStringList{"--iq", "."} << "cannot read";
        QTest::newRow("offset beyond the recording")
            << QStringList{"--iq", "pass.iq", "--offset", "125001"} << "between -125000 and 125000";
        QTest::newRow("offset in kHz")
            << QStringList{"--iq", "pass.iq", "--offset", "7.3k"} << "whole number of Hz";
        QTest::newRow("offset without recording")
            << QStringList{"--offset", "100"} << "--offset applies to --iq only";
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
        const Run run = runTool(arguments << "--downloads" << m_dir.filePath("out"));
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    void helpNamesEveryOption() {
        const Run run = runTool({"--help"});
        QCOMPARE(run.exitCode, 0);
        for (const char* option : {"--satellite", "--format", "--downloads", "--as-received", "--iq", "--wav",
                                   "--offset", "--help"})
            QVERIFY(run.out.contains(option));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestDecodeTool)
#include "tst_decodetool.moc"
