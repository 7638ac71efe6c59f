/*
 * Runs one decoding job: frame lines or a recording are fed to the packet decoder, whose signals
 * come back here to be printed and counted. The constructor makes the connections and then selects
 * the satellite, so the object is ready for input once built. After the input, finish() ends
 * reception and keeps the log if one was asked for, and writeSummary() reports the counts gathered
 * until then. The handlers for announced and rejected packets get no frame text with the signal
 * and fetch it through currentFrameHex().
 */
#include "DecodeRun.h"

#include "DecoderNotes.h"
#include "RecordingPlayer.h"
#include "ToolCommandLine.h"

#include "app/BoundedLineReader.h"
#include "decoding/DownlinkModes.h"
#include "decoding/DownlinkPacketRules.h"
#include "decoding/PacketLogFile.h"
#include "frontends/audio/AudioPlayback.h"

#include <QFile>

namespace {

const QString kSource = QStringLiteral("FILE");
// Given to the decoder in the constructor and used again in finish() to find the log it wrote.
const QString kPacketLogName = QStringLiteral("packets.txt");
// Has to equal, letter for letter, the reason the decoder sends with a rejection. With any other
// wording the packets would still be counted, but the hint about old recordings would not appear.
const QString kImplausible = QStringLiteral("implausible header");
// How old a recording the summary's hint at --recorded-at considers.
constexpr int kMaxAgeYears = 20;

QString counted(int count, const char* singular, const char* plural) {
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? singular : plural);
}

} // namespace

// Members are initialised in the order of their declaration, so m_packetLogFolder has to be
// declared before m_decoder, which is built from its path.
DecodeRun::DecodeRun(const DecodeOptions& options, const ToolCommandLine& commandLine,
                     const QString& downloadsFolder, QTextStream& out)
    : m_options(options), m_commandLine(commandLine), m_spectrumReceiver(downloadsFolder),
      m_decoder(m_packetLogFolder.path() + QLatin1Char('/'), kPacketLogName, downloadsFolder,
                &m_spectrumReceiver),
      m_printer(out, options.format) {
    // The same wiring as the station's for a chosen satellite.
    QObject::connect(&m_satelliteChanger, &SatelliteChanger::newFilePrefix, &m_decoder,
                     &PacketDecoder::changePrefix);
    QObject::connect(&m_satelliteChanger, &SatelliteChanger::newFilePrefix, &m_spectrumReceiver,
                     &SpectrumReceiver::changePrefix);
    QObject::connect(&m_satelliteChanger, &SatelliteChanger::newSatellite, &m_decoder,
                     &PacketDecoder::changeSatellite);
    QObject::connect(&m_satelliteChanger, &SatelliteChanger::newSpectrumTitle, &m_spectrumReceiver,
                     &SpectrumReceiver::changeSatelliteName);
    QObject::connect(&m_decoder, &PacketDecoder::newSpectrumPacket, &m_spectrumReceiver,
                     &SpectrumReceiver::newSpectrumPacket);
    QObject::connect(&m_decoder, &PacketDecoder::timeOutSpectrumReception, &m_spectrumReceiver,
                     &SpectrumReceiver::timeOut);
    // Remembers the prefix so that finish() can put together the log's file name.
    QObject::connect(&m_satelliteChanger, &SatelliteChanger::newFilePrefix, &m_decoder,
                     [this](const QString& prefix) { m_filePrefix = prefix; });
    QObject::connect(&m_satelliteChanger, &SatelliteChanger::newBaseFrequency, &m_decoder,
                     [this](unsigned long frequencyHz) { m_downlinkHz = static_cast<double>(frequencyHz); });

    // The decoder is sender and context alike, so a signal emitted in its own thread runs the
    // lambda at once, before currentFrameHex() moves on to another frame.
    QObject::connect(
        &m_decoder, &PacketDecoder::newPacket, &m_decoder,
        [this](const QString& timestamp, const QString& source, const QString& type, const QString& encoding,
               const QString& auth, const QString& satellite, const QString& decoded, const QString& readable,
               const QVariant& packet, int rssi) {
            announce({timestamp, source, type, encoding, auth, satellite, decoded, readable, packet, rssi});
        });
    QObject::connect(&m_decoder, &PacketDecoder::frameRejected, &m_decoder,
                     [this](const QString& reason) { countRejection(reason); });

    // Comes after the connections because a signal sent during the change reaches only what is
    // already connected. The file prefix and the downlink frequency kept here are also set through
    // those signals.
    switch (options.satellite) {
    case SatelliteChanger::Satellites::KELPP:
        m_satelliteChanger.changeToKELPP();
        break;
    case SatelliteChanger::Satellites::VEX1:
        m_satelliteChanger.changeToVEX1();
        break;
    default:
        m_satelliteChanger.changeToKELP1();
        break;
    }
}

QString DecodeRun::currentFrameHex() const {
    // The player answers while decodeRecording() runs; otherwise this is the frame of the last
    // line that decodeLine() passed on.
    return m_player ? m_player->currentFrameHex() : m_currentFrameHex;
}

void DecodeRun::announce(const AnnouncedPacket& packet) {
    ++m_packetsAnnounced;
    m_printer.print(packet, currentFrameHex());
}

void DecodeRun::countRejection(const QString& reason) {
    ++m_rejections[reason];
    // A recording's frames are stamped with its start or the time of decoding.
    const QDateTime receivedAt =
        m_player ? (m_options.recordedAt.isValid() ? m_options.recordedAt : QDateTime::currentDateTimeUtc())
                 : m_currentReceivedAt;
    // Decoding the frame a second time is worth its cost only for this one reason, so the text is
    // compared first.
    if (reason == kImplausible && failedOnAgeOnly(currentFrameHex(), receivedAt))
        ++m_agedPackets;
}

// The packet in the frame, decoded again, would have been plausible had it
// been received one to twenty years earlier: only its age failed it. (A
// frame of noise that passes the error correction has a random time stamp
// and rarely falls in that window.)
bool DecodeRun::failedOnAgeOnly(const QString& frameHex, const QDateTime& receivedAt) {
    QByteArray frame = QByteArray::fromHex(frameHex.toLatin1());
    const int framing = DownlinkModes::kelp1FramingBytes;
    // A length that fits no mode is taken to include the framing, which is cut from both ends: n +
    // 2 * framing bytes become n. A frame that already fits a mode is left whole.
    if (m_options.satellite == SatelliteChanger::Satellites::KELP1 &&
        DownlinkModes::modeForCodedBytes(frame.size()) == DownlinkModes::invalid)
        frame = frame.mid(framing, frame.size() - 2 * framing);
    const int mode = DownlinkModes::modeForCodedBytes(frame.size());
    // If the length still fits no mode, the bytes are taken as a packet that needs no decoding.
    // They are converted from the text again because `frame` may have been trimmed above.
    const std::optional<QByteArray> packet = mode == DownlinkModes::invalid
                                                 ? QByteArray::fromHex(frameHex.toLatin1())
                                                 : m_frameDecoder.decode(mode, frame);
    if (!packet)
        return false;
    // Reception times one plausible span apart cover every time stamp of the window.
    const qint64 span = DownlinkPacketRules::plausibleSpanSeconds;
    // With years = 3 the packet is tested as if received three spans earlier. Counting starts at 1
    // because the actual reception time is not in question here. The first match ends the search,
    // and a packet that fits nowhere costs twenty tests.
    for (int years = 1; years <= kMaxAgeYears; ++years) {
        if (DownlinkPacketRules::isPlausible(*packet, m_options.satellite,
                                             receivedAt.toSecsSinceEpoch() - years * span))
            return true;
    }
    return false;
}

void DecodeRun::decode(QIODevice& input) {
    // The cast gives null for a device that is not a file, and a file opened on an existing handle
    // has no name; both are called standard input.
    const auto* file = qobject_cast<const QFile*>(&input);
    const QString name =
        file && !file->fileName().isEmpty() ? file->fileName() : QStringLiteral("standard input");
    BoundedLineReader lines(input, name, PacketLogFile::maxLineBytes);
    QByteArray line;
    for (;;) {
        {
            // Lives only for the read and is gone before decodeLine() runs, so that decoding
            // happens outside this scope.
            const DecoderNotes::InputScope aboutTheInput;
            if (!lines.readLine(line))
                return;
        }
        decodeLine(QString::fromUtf8(line));
    }
}

bool DecodeRun::decodeRecording() {
    RecordingPlayer player(m_options, m_commandLine, m_downlinkHz);
    // The handlers called during play() reach the player through this pointer. It has to be set
    // before playing and cleared before the local player is destroyed, or currentFrameHex() would
    // use a dangling pointer.
    m_player = &player;
    const bool read = player.play(m_decoder);
    m_framesRead += player.framesDelivered();
    m_player = nullptr;
    return read;
}

bool DecodeRun::decodeAudioRecording() {
    AudioPlayback playback(m_decoder,
                           {m_options.satellite, QFile::encodeName(m_options.wavPath).toStdString()});
    const bool read = playback.playRecording();
    if (!read)
        m_commandLine.message(QStringLiteral("cannot read %1: %2")
                                  .arg(m_options.wavPath, QString::fromStdString(playback.error())));
    // Added even after a failure, so frames delivered before it still appear in the summary.
    m_framesRead += playback.framesDelivered();
    return read;
}

void DecodeRun::decodeLine(const QString& line) {
    const PacketLogFile::Frame frame = PacketLogFile::readFrame(line);
    // A line without a frame is skipped before the count, so it does not show up as a frame read.
    if (frame.hex.isEmpty())
        return;
    ++m_framesRead;
    // A logged frame is judged by the time it was received, not by today.
    QDateTime receivedAt = frame.receivedAt.isValid() ? frame.receivedAt : m_options.recordedAt;
    // The last resort, after the line's own time and --recorded-at: a frame with neither is judged
    // as received now.
    if (!receivedAt.isValid())
        receivedAt = QDateTime::currentDateTimeUtc();
    // Both fields are stored before the decoder is called, because its signals can arrive during
    // the call and their handlers read them.
    m_currentFrameHex = frame.hex;
    m_currentReceivedAt = receivedAt;
    if (m_options.asReceived)
        m_decoder.decodablePacketReceived(receivedAt, kSource, frame.hex);
    else
        m_decoder.manualPacketInputAt(receivedAt, kSource, frame.hex);
}

bool DecodeRun::finish() {
    // Comes before the log is copied, so that anything the decoder still writes while ending
    // reception is included. It runs even when no log is to be kept.
    m_decoder.finishReception();
    if (m_options.outputLog.isEmpty())
        return true;
    // The decoder names its log after the satellite; nothing plausible leaves none.
    const QString log = m_packetLogFolder.filePath(m_filePrefix + QLatin1Char('_') + kPacketLogName);
    // QFile::copy() refuses to overwrite, so a file from an earlier run has to go first.
    QFile::remove(m_options.outputLog);
    QFile kept(m_options.outputLog);
    // Without a log, opening the target for writing creates an empty file, so the requested path
    // exists after a successful run either way.
    const bool copied =
        QFile::exists(log) ? QFile::copy(log, m_options.outputLog) : kept.open(QIODevice::WriteOnly);
    if (!copied)
        m_commandLine.message(QStringLiteral("cannot write the packet log %1").arg(m_options.outputLog));
    return copied;
}

void DecodeRun::writeSummary(QTextStream& err) const {
    int rejected = 0;
    // Iterating a Qt map directly yields its values, here the count for each reason.
    for (const int count : m_rejections)
        rejected += count;
    // The three totals are counted in different places and need not add up.
    err << m_commandLine.program() << ": " << counted(m_framesRead, "frame", "frames") << " read, "
        << counted(m_packetsAnnounced, "packet", "packets") << " announced, "
        << counted(rejected, "frame", "frames") << " rejected\n";
    for (auto it = m_rejections.cbegin(); it != m_rejections.cend(); ++it) {
        err << "  " << it.value() << ' ' << it.key() << '\n';
        // The hint follows the implausible headers it speaks of.
        if (it.key() == kImplausible && m_agedPackets > 0) {
            err << "  ("
                << (m_agedPackets == 1 ? "1 of them was" : QString::number(m_agedPackets) + " of them were")
                << " time-stamped a year or more before the time of reception: for an old recording, give\n"
                   "   the time it started with --recorded-at TIME)\n";
        }
    }
    err.flush();
}
