// Writes the seed corpus of every fuzz target, made by the station's own
// encoders: make_fuzz_seeds <folder> fills <folder>/<target>/ with a few
// valid inputs for each, from which the search mutates.
#include "decoding/DownlinkModes.h"
#include "decoding/PacketLogFile.h"
#include "decoding/PartialDownloadFile.h"
#include "decoding/fec/Ao40Encoder.h"
#include "frontends/audio/AudioFileReader.h"
#include "frontends/simulation/DownlinkFrameBuilder.h"
#include "frontends/simulation/IqQuantizer.h"
#include "frontends/simulation/WavWriter.h"
#include "frontends/sources/RtlTcpProtocol.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"
#include "obc-packet-helpers/k1obc.h"
#include "racoder/RaFrameEncoder.h"
#include "tracking/TwoLineElements.h"
#include "upload/UploadQueue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sndfile.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Satellites = SatelliteChanger::Satellites;

// decoderSeeds writes the index into this table as the first byte of its inputs, so reordering the
// entries makes that byte stand for another satellite.
const Satellites satellites[] = {Satellites::KELP1, Satellites::KELPP, Satellites::VEX1, Satellites::UNSET};

// Stores each seed in a file of its own and remembers whether a write failed. The seed functions
// go on after a failure; main turns the flag into the exit code at the end.
class SeedWriter {
public:
    explicit SeedWriter(const QString& folder) : m_folder(folder) {}

    // Creates the target's folder on first use. The number is padded to three digits, so count 7
    // gives seed007.
    void write(const QString& target, const QByteArray& seed) {
        QDir().mkpath(m_folder + QLatin1Char('/') + target);
        QFile file(
            QStringLiteral("%1/%2/seed%3").arg(m_folder, target).arg(m_count++, 3, 10, QLatin1Char('0')));
        // An open that fails or a short write sets the flag, which is not cleared again, so one
        // bad seed is enough for a failing exit code.
        if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size())
            m_failed = true;
    }
    void write(const QString& target, const Bytes& seed) {
        write(target, QByteArray(reinterpret_cast<const char*>(seed.data()), int(seed.size())));
    }
    bool failed() const { return m_failed; }

private:
    QString m_folder;
    // Shared by all targets: file names stay unique, but the numbers within one target's folder
    // need not start at 0.
    int m_count = 0;
    bool m_failed = false;
};

// A packet of the given type and length with a varied body.
Bytes packetOf(uint8_t type, int length) {
    // The length must be at least 1, since the type overwrites byte 0.
    Bytes packet(static_cast<size_t>(length));
    // The cast keeps the low eight bits: index 7 gives 7 * 37 + 11 = 270, stored as 14. As 37 is
    // odd, the pattern repeats only after 256 bytes.
    for (size_t i = 0; i < packet.size(); ++i)
        packet[i] = uint8_t(i * 37 + 11);
    packet[0] = type;
    return packet;
}

// The packet decoder's framing: a 16-bit header with the flags and the length.
void appendFrame(QByteArray& input, const Bytes& frame, unsigned flags) {
    // The flags used here sit in the top two bits, so a frame must stay below 0x4000 bytes to
    // leave them intact. 128 bytes with flag 0x8000 give 0x8080, and 14 bytes with 0xc000 give
    // 0xc00e, high byte first.
    const unsigned header = flags | unsigned(frame.size());
    input.append(char(header >> 8)).append(char(header & 0xff));
    input.append(reinterpret_cast<const char*>(frame.data()), int(frame.size()));
}

// Writes four inputs for each of the first three satellites: one per coded mode and one with
// frames that bypass the encoders. The first byte of an input is the satellite's index, and the
// frames follow it.
void decoderSeeds(SeedWriter& seeds) {
    const struct {
        int mode;
        uint8_t type;
    } frames[] = {{DownlinkModes::ao40Short, k1obc::DownlinkPacketType_Beacon},
                  {DownlinkModes::ao40, k1obc::DownlinkPacketType_Telemetry2},
                  {DownlinkModes::firstRa, k1obc::DownlinkPacketType_FileDownload}};
    for (int s = 0; s < 3; ++s) {
        const DownlinkFrameBuilder builder(satellites[s]);
        for (const auto& frame : frames) {
            // The body is sized from the mode, so that it fills the coded frame.
            const Bytes packet = packetOf(frame.type, DownlinkModes::decodedBytes(frame.mode));
            QByteArray asReceived(1, char(s));
            // The sync packet is built for the same mode and goes in ahead of the coded frame.
            appendFrame(asReceived, builder.syncPacket(1, frame.mode), 0);
            appendFrame(asReceived, builder.codedFrame(frame.mode, packet), 0);
            seeds.write(QStringLiteral("fuzz_packetdecoder"), asReceived);
        }
        QByteArray manual(1, char(s));
        appendFrame(manual, packetOf(k1obc::DownlinkPacketType_Beacon, 128), 0x8000);
        const QByteArray typed = QByteArrayLiteral("04A1B2C3D4E5F6");
        // The hex digits go in as text, so this frame is 14 characters long, not seven bytes.
        appendFrame(manual, Bytes(typed.begin(), typed.end()), 0xc000);
        seeds.write(QStringLiteral("fuzz_packetdecoder"), manual);
    }
}

// Gives the RA decoder a clean and a damaged frame for each of two block sizes, and the AO-40
// decoder one clean frame per format.
void fecSeeds(SeedWriter& seeds) {
    RaFrameEncoder ra;
    for (int dataBytes : {128, 256}) {
        const Bytes data = packetOf(1, dataBytes);
        Bytes frame = ra.encode(data.data(), data.size());
        seeds.write(QStringLiteral("fuzz_radecoder"), frame);
        // Flips bits 0 and 4 of the middle byte, so that the search also starts from a frame with
        // errors in it.
        frame[frame.size() / 2] ^= 0x11;
        seeds.write(QStringLiteral("fuzz_radecoder"), frame);
    }
    for (const Ao40Format* format : {&Ao40Format::ao40Short, &Ao40Format::ao40}) {
        Ao40Encoder encoder(*format);
        const Bytes data = packetOf(4, int(format->dataBytes));
        // The leading byte tells the formats apart: 0 for ao40Short, 1 for ao40.
        Bytes input{uint8_t(format == &Ao40Format::ao40)};
        const Bytes frame = encoder.encode(data.data(), data.size());
        input.insert(input.end(), frame.begin(), frame.end());
        seeds.write(QStringLiteral("fuzz_ao40decoder"), input);
    }
}

// Sets the checksum column of a line from the checksum of its columns 0 to 67.
std::string withChecksum(std::string line) {
    // Overwrites index 68 and does not append, so the line must already hold 69 characters.
    line[68] = char('0' + TwoLineElements::checksum(line));
    return line;
}

// Makes one element set with a plain five-digit number and one with a number above 99999, which
// has to be encoded to fit the five columns.
void elementSeeds(SeedWriter& seeds) {
    const std::string line1 = "1 25544U 98067A   20025.38759032 -.00046118  00000-0 -83050-3 0  9997";
    const std::string line2 = "2 25544  51.6477 339.9669 0005669 191.0731 315.2829 15.49096837209727";
    const std::string alpha = TwoLineElements::encodeCatalogueNumber(123456);
    // Columns 2 to 6 are replaced, so the encoded number must be five characters long or the later
    // columns shift. The old checksum no longer matches and is worked out again.
    const std::string alpha1 = withChecksum(line1.substr(0, 2) + alpha + line1.substr(7));
    const std::string alpha2 = withChecksum(line2.substr(0, 2) + alpha + line2.substr(7));
    seeds.write(QStringLiteral("fuzz_twolineelements"), QByteArray::fromStdString(line1 + "\n" + line2));
    seeds.write(QStringLiteral("fuzz_twolineelements"), QByteArray::fromStdString(alpha1 + "\n" + alpha2));
    seeds.write(QStringLiteral("fuzz_tlefile"),
                QByteArray::fromStdString("25544\nISS (ZARYA)\n" + line1 + "\n" + line2 + "\n"));
    // This file has CR LF line ends, unlike the one before. The number line still ends in a bare
    // LF, where the fuzz target splits the input.
    seeds.write(QStringLiteral("fuzz_tlefile"),
                QByteArray::fromStdString("123456\nOTHER\r\n" + alpha1 + "\r\n" + alpha2 + "\r\n"));
}

void downloadSeeds(SeedWriter& seeds, const QString& scratch) {
    // The explicit length of 4 is needed because the third fragment starts with a zero byte, which
    // would otherwise end the string. Markers stand at indexes 1 and 3, the two numbers handed to
    // write below.
    const QVector<QByteArray> fragments{"first\nfragment", PartialDownloadFile::missingMarker,
                                        QByteArray("\x00\xff\r\n", 4), PartialDownloadFile::missingMarker};
    const QString path = scratch + QStringLiteral("/seed.partial");
    PartialDownloadFile(path, QByteArrayLiteral("entry"))
        .write(fragments, {QStringLiteral("1"), QStringLiteral("3")});
    QFile written(path);
    // The fragment count, here 4, goes in front of the file's bytes as a single byte.
    if (written.open(QIODevice::ReadOnly))
        seeds.write(QStringLiteral("fuzz_partialdownloadfile"), char(fragments.size()) + written.readAll());
    // Plain names stand next to ones with parent folders, runs of dots, a colon, a backslash and
    // wildcards.
    for (const char* name :
         {"report.txt", "spectrum_0042.bin", "../../etc/passwd", "a..b...c", "CON:stream", "dir\\name?*.txt"})
        seeds.write(QStringLiteral("fuzz_downloadfilename"), QByteArray(name));
}

void measurementSeeds(SeedWriter& seeds) {
    using k1obc::UplinkMeasurementRequestPacket;
    // Every group selected, all sampling within the two minutes.
    auto request = UplinkMeasurementRequestPacket::fromBytes(QByteArray(22, char(0xff)));
    // The request starts as all 0xff bytes, which sets every selection bit, so the setters must
    // come afterwards to put usable numbers in the duration and interval fields.
    request.setDurationMinutes(2);
    request.setIntervalSolarSec(30);
    request.setIntervalPcuSec(20);
    request.setIntervalMpuDecisec(15);
    request.setIntervalObcComSec(60);
    request.setIntervalTid5min(1);
    // The request's first byte is left out; the file begins with the second, and the samples
    // follow the header directly.
    QByteArray file = request.toByteArray().mid(1);
    for (int i = 0; i < 600; ++i)
        file.append(char(i * 7));
    seeds.write(QStringLiteral("fuzz_universalmeasurement"), file);
}

// Crosses four satellite indexes with 14 packet types, which makes 56 seeds of 257 bytes: the
// index, then a 256-byte packet.
void rendererSeeds(SeedWriter& seeds) {
    const uint8_t types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 33, 34, 129, 130, 131};
    for (int s = 0; s < 4; ++s)
        for (uint8_t type : types) {
            Bytes input{uint8_t(s)};
            const Bytes packet = packetOf(type, 256);
            input.insert(input.end(), packet.begin(), packet.end());
            seeds.write(QStringLiteral("fuzz_packetrenderer"), input);
        }
}

void lineSeeds(SeedWriter& seeds, const QString& scratch) {
    const QString path = scratch + QStringLiteral("/packets.log");
    // The line is made by the log writer itself and read back with its line end. main has emptied
    // the folder before, so nothing from an earlier run is in the log.
    PacketLogFile::append(path, QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 250), Qt::UTC),
                          QStringLiteral("SDR"), QStringLiteral("04A1B2C3"));
    QFile log(path);
    if (log.open(QIODevice::ReadOnly))
        seeds.write(QStringLiteral("fuzz_frameline"), log.readLine());
    // A bare frame with spaces on both sides, without the fields of a log line.
    seeds.write(QStringLiteral("fuzz_frameline"), QByteArray("  04A1B2C3D4  \n"));

    // An rtl_tcp header has 12 bytes and a command five, so the command seed reaches only
    // decodeCommand in its target, while the header seed passes through both decoders.
    const auto header = rtltcp::encodeHeader({true, 5, 29});
    const auto command = rtltcp::encodeCommand({rtltcp::Command::SetFrequency, 437'000'000});
    seeds.write(QStringLiteral("fuzz_rtltcpheader"), Bytes(header.begin(), header.end()));
    seeds.write(QStringLiteral("fuzz_rtltcpheader"), Bytes(command.begin(), command.end()));
}

// Two upper-case digits per byte, so 0x0a becomes "0A".
QByteArray hexOf(const Bytes& frame) {
    return QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size())).toHex().toUpper();
}

// A file that can't be opened reads as empty, and callers that put a byte in front then write a
// seed of that byte alone.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Received text as the ground-station server and the serial receiver send
// it: frame lines of a sync packet and a coded frame, after a read size
// (and for the server a repetition count).
void receiverSeeds(SeedWriter& seeds) {
    const DownlinkFrameBuilder builder(Satellites::KELPP);
    const QByteArray sync = hexOf(builder.syncPacket(3, DownlinkModes::ao40Short));
    const QByteArray frame =
        hexOf(builder.codedFrame(DownlinkModes::ao40Short, packetOf(k1obc::DownlinkPacketType_Beacon, 128)));
    // The length of 2 keeps the zero byte, at which a plain string would end. The text mixes
    // status lines with frame lines, one of them with trailing fields after the RSSI value.
    seeds.write(QStringLiteral("fuzz_gndlink"), QByteArray("\x3f\x00", 2) + "log file open 2026.txt\n" +
                                                    sync + "\n" + frame +
                                                    " RSSI -97 1 2 3 4 5 6\r\nCTS error 3\n");
    seeds.write(QStringLiteral("fuzz_gndlink"), QByteArray("\xff\x02", 2) + frame + "\n");
    seeds.write(QStringLiteral("fuzz_kelpradio"),
                QByteArray("\x0f") + sync + " -105\r\n" + frame + "  -98\r\n");
    // Here the frame is followed by text that is no number, after a line that holds no frame.
    seeds.write(QStringLiteral("fuzz_kelpradio"), QByteArray("\xff") + "OK\r\n" + frame + " x9zz\r\n");
}

// Saves a three-entry queue and takes the file as a seed twice, the second time after appendToFile
// has run on the same path. The server replies are written as JSON directly.
void uploadSeeds(SeedWriter& seeds, const QString& scratch) {
    UploadQueue queue;
    queue.append(QStringLiteral("0A1B2C"), Satellites::KELP1);
    queue.append(QStringLiteral("04A1B2C3D4E5F6"), Satellites::KELPP);
    queue.append(QStringLiteral("FFEE"), Satellites::VEX1);
    const QString path = scratch + QStringLiteral("/seed_upload_queue.txt");
    if (queue.writeAllToFile(path))
        seeds.write(QStringLiteral("fuzz_uploadqueue"), readFile(path));
    if (queue.appendToFile(path, 1))
        seeds.write(QStringLiteral("fuzz_uploadqueue"), readFile(path));

    const auto reply = [&seeds](const QJsonObject& object) {
        seeds.write(QStringLiteral("fuzz_collectionserver"),
                    QJsonDocument(object).toJson(QJsonDocument::Compact));
    };
    reply(QJsonObject{{"token", "T0k3n-42"}});
    // One list holds both an accepted entry with an id and an entry with only a message.
    reply(QJsonObject{
        {"results", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"message", "Duplicate packet"}}}}});
    reply(QJsonObject{{"detail", "Invalid credentials"}});
}

// A two-channel WAV recording of I and Q in the given sample type.
bool writeIqWav(const QString& path, int sampleFormat, const std::vector<float>& interleaved) {
    SF_INFO info{};
    info.samplerate = 250000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | sampleFormat;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = sf_count_t(interleaved.size() / 2);
    const bool written = sf_writef_float(file, interleaved.data(), frames) == frames;
    // sf_close stands first so that it runs even after a short write; the other way round, the
    // file would stay open.
    return sf_close(file) == 0 && written;
}

// One seed per storage format, its first byte choosing the reader: a
// slowly turning carrier as cu8 (the simulator's quantiser), cs8, cs16 and
// cf32 little-endian, two WAV sample types, and sound WAV files at the sound
// card's rate and at another.
void recordingSeeds(SeedWriter& seeds, const QString& scratch) {
    constexpr int count = 256;
    std::vector<std::complex<float>> samples(count);
    // Each sample turns by 0.05 radians, so the 256 samples make about two turns at amplitude 0.9.
    for (int n = 0; n < count; ++n)
        samples[size_t(n)] = std::polar(0.9f, 0.05f * float(n));
    const QString target = QStringLiteral("fuzz_recordingfile");

    Bytes cu8(2 * count);
    // Scales a copy, because the other formats below need the samples at their original amplitude.
    // 0.9 becomes 114.75 here.
    std::vector<std::complex<float>> scaled(samples);
    for (auto& sample : scaled)
        sample *= 127.5f;
    quantizeIq(count, scaled.data(), cu8.data());
    // The reader byte goes in only now, since the quantiser fills the buffer from its start.
    cu8.insert(cu8.begin(), 0);
    seeds.write(target, cu8);

    // Each array starts with one byte, its reader number: 1, 2 or 3.
    QByteArray cs8(1, 1), cs16(1, 2), cf32(1, 3);
    std::vector<float> interleaved;
    for (const auto& sample : samples)
        for (float component : {sample.real(), sample.imag()}) {
            interleaved.push_back(component);
            cs8.append(char(std::lround(component * 127.0f)));
            // Going through int16_t to uint16_t makes the shifts well defined for negative values.
            // 0.9 gives 29490, or 0x7332, stored as 32 73.
            const auto value = uint16_t(int16_t(std::lround(component * 32767.0f)));
            cs16.append(char(value & 0xff)).append(char(value >> 8));
            uint32_t bits;
            // Copies the bit pattern of the float. Shifting it out low byte first gives the same
            // file on any host: 0.9f is 0x3f666666 and becomes 66 66 66 3f.
            std::memcpy(&bits, &component, sizeof bits);
            for (int shift = 0; shift < 32; shift += 8)
                cf32.append(char(bits >> shift));
        }
    seeds.write(target, cs8);
    seeds.write(target, cs16);
    seeds.write(target, cf32);

    const QString path = scratch + QStringLiteral("/seed.wav");
    // Both sample types reuse one path, so each file must be read back before the next pass
    // overwrites it.
    for (int sampleFormat : {SF_FORMAT_PCM_16, SF_FORMAT_FLOAT})
        if (writeIqWav(path, sampleFormat, interleaved))
            seeds.write(target, char(4) + readFile(path));
    std::vector<std::int16_t> sound(count);
    // The peak of 20000 stays within 16 bits; n = 1 gives 5910.
    for (int n = 0; n < count; ++n)
        sound[size_t(n)] = int16_t(std::lround(20000.0 * std::sin(0.3 * n)));
    for (int rateHz : {AudioFileReader::outputRateHz, 48000})
        if (writeMonoWav(path.toStdString(), rateHz, sound))
            seeds.write(target, char(5) + readFile(path));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString scratch = folder + QStringLiteral("/.scratch");
    // Deletes everything in the given folder, not only old seeds, so it must be a folder kept for
    // this purpose. The scratch folder lies inside it and can be made only after this step.
    QDir(folder).removeRecursively();
    QDir().mkpath(scratch);
    SeedWriter seeds(folder);
    decoderSeeds(seeds);
    fecSeeds(seeds);
    elementSeeds(seeds);
    downloadSeeds(seeds, scratch);
    measurementSeeds(seeds);
    rendererSeeds(seeds);
    lineSeeds(seeds, scratch);
    receiverSeeds(seeds);
    uploadSeeds(seeds, scratch);
    recordingSeeds(seeds, scratch);
    // Has to go, or the scratch folder would stay among the target folders.
    QDir(scratch).removeRecursively();
    return seeds.failed() ? 1 : 0;
}
