/*
 * Turns hexadecimal frames into announced packets and steers the receivers between sync and data
 * reception. A frame passes the text check, loses any framing, and is then either a sync packet,
 * which sets rate, length and timeout for what follows, or a coded frame, which is decoded and
 * goes through classify, dispatch and emitAnnouncement. Either kind can end in reject. The sync
 * timer, or a packet that ends a sequence, returns the receivers to the sync rate. Entry points
 * for frames, prefix and satellite requeue themselves onto the object's own thread, which
 * serialises their work on the members.
 */
#include "decoding/PacketDecoder.h"

#include "decoding/DownlinkModes.h"
#include "decoding/DownlinkPacketRules.h"
#include "decoding/DownlinkRecordBuilder.h"
#include "decoding/PacketLogFile.h"
#include "decoding/SyncPacketParser.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kStartupDelayMs = 1000;
constexpr int kAuthBytes = 10;
// A "Receive" sync packet opens the satellite's listening window: commands may
// start 500 ms later, 650 ms apart, for 9.5 s.
constexpr ulong kCommandStartDelayMs = 500;
constexpr uint kCommandSpacingMs = 650;
constexpr ulong kCommandWindowMs = 9500;
// A typed-in coded frame names no bit rate; the front-ends are told 5000 bit/s.
constexpr uint32_t kManualRateBps = 5000;
const QString kUploadExcludedSource = QStringLiteral("QMLMANUAL");

// An empty text passes, which is why acceptsText tests for that first; lower-case digits fail.
bool isUpperHex(const QString& text) {
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

// Two characters per byte; a lone trailing character carries no byte.
QByteArray bytesOf(const QString& upperHex) {
    // Clearing the lowest bit rounds the length down to even: 7 characters become 6, giving 3
    // bytes.
    return QByteArray::fromHex(upperHex.left(upperHex.size() & ~1).toLatin1());
}

QString hexOf(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// The last spectrum part, the last file fragment and the end of a repeater
// transmission end what the satellite sends after a sync packet.
bool endsSequence(quint8 type, const QVariant& record) {
    // Indices count from 0, so index 3 with a count of 4 is the last part. The record must be the
    // one built for this type, or value() would return a default-constructed packet.
    switch (type) {
    case k1obc::DownlinkPacketType_SpectrumResult: {
        const auto part = record.value<k1obc::SpectrumPacket>();
        return part.count() == part.index() + 1;
    }
    case k1obc::DownlinkPacketType_FileDownload: {
        const auto fragment = record.value<k1obc::FileDownloadPacket>();
        return fragment.count() == fragment.index() + 1;
    }
    case k1obc::DownlinkPacketType_HamRepeater2:
        return true;
    default:
        return false;
    }
}

QString nowIso() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

} // namespace

PacketDecoder::PacketDecoder(const QString& logsFolder, const QString& packetLogName,
                             const QString& downloadsFolder, SpectrumReceiver* spectrumReceiver,
                             QObject* parent)
    : QObject(parent), m_logsFolder(logsFolder), m_packetLogName(packetLogName),
      m_syncTimer(new QTimer(this)), m_startupTimer(new QTimer(this)),
      m_fileReassembly(downloadsFolder, spectrumReceiver) {
    m_syncTimer->setSingleShot(true);
    connect(this, &PacketDecoder::startSyncTimeoutTimer, m_syncTimer, qOverload<int>(&QTimer::start));
    connect(this, &PacketDecoder::stopSyncTimeoutTimer, m_syncTimer, &QTimer::stop);
    connect(m_syncTimer, &QTimer::timeout, this, &PacketDecoder::syncTimedOut);

    // A child timer follows the decoder into its thread, so the start-up
    // return to sync mode runs there too.
    m_startupTimer->setSingleShot(true);
    connect(m_startupTimer, &QTimer::timeout, this, &PacketDecoder::returnToSyncMode);
    m_startupTimer->start(kStartupDelayMs);
}

// Returns true when the call was posted, and the caller must then return at once. The posted
// lambda runs the same method on the object's thread, where this test is false and the work goes
// ahead. Callers capture by value, since their arguments may be gone by then.
template <typename Call> bool PacketDecoder::queuedFromAnotherThread(Call&& call) {
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, std::forward<Call>(call), Qt::QueuedConnection);
    return true;
}

void PacketDecoder::decodablePacketReceived(const QDateTime& timestamp, const QString& source,
                                            const QString& packetUpperHexString) {
    decodablePacketReceivedWithRssi(timestamp, source, packetUpperHexString, 0);
}

void PacketDecoder::decodablePacketReceivedWithRssi(const QDateTime& timestamp, const QString& source,
                                                    const QString& packetUpperHexString, int rssi) {
    if (queuedFromAnotherThread(
            [=] { decodablePacketReceivedWithRssi(timestamp, source, packetUpperHexString, rssi); }))
        return;
    if (!acceptsText(packetUpperHexString, source,
                     "PacketDecoder received packetUpperHexString with a length of 0 from ",
                     "Received a non upperHexString as packetUpperHexString in decodablePacketReceived: "))
        return;
    QByteArray frame = bytesOf(packetUpperHexString);
    // A 70-byte frame is a sync packet and comes without framing. Others lose 4 bytes at each end:
    // 522 received bytes leave the 514 of an RA256 frame.
    if (isKelp1() && frame.size() != DownlinkModes::syncPacketBytes) {
        const int framing = DownlinkModes::kelp1FramingBytes;
        frame = frame.mid(framing, frame.size() - 2 * framing);
    }
    if (frame.size() == DownlinkModes::syncPacketBytes)
        return handleSyncPacket(timestamp, source, frame, rssi);

    // The length alone picks the mode; the mode announced by the last sync packet is not
    // consulted.
    const int mode = DownlinkModes::modeForCodedBytes(frame.size());
    if (mode == DownlinkModes::invalid) {
        qWarning() << "Unknown packet length";
        return reject(QStringLiteral("unknown packet length"));
    }
    const std::optional<QByteArray> decoded = m_codedFrameDecoder.decode(mode, frame);
    // The sync timer has not been stopped yet, so after a failed decode it keeps running towards
    // the return to sync mode.
    if (!decoded)
        return reject(QStringLiteral("error correction failed"));
    classify(
        {timestamp, source, QLatin1String(DownlinkModes::name(mode)), *decoded, rssi, packetUpperHexString});
}

void PacketDecoder::changePrefix(const QString& prefix) {
    if (queuedFromAnotherThread([=] { changePrefix(prefix); }))
        return;
    m_prefix = prefix;
}

void PacketDecoder::changeSatellite(SatelliteChanger::Satellites satellite) {
    if (queuedFromAnotherThread([=] { changeSatellite(satellite); }))
        return;
    // Decides framing, admitted types, record layouts and the announced name from the next frame
    // on.
    m_satellite = satellite;
    emit newSatelliteEcho(satellite);
}

void PacketDecoder::manualPacketInput(const QString& source, const QString& packetUpperHexString) {
    manualPacketInputAt(QDateTime::currentDateTimeUtc(), source, packetUpperHexString);
}

void PacketDecoder::manualPacketInputAt(const QDateTime& timestamp, const QString& source,
                                        const QString& packetUpperHexString) {
    if (queuedFromAnotherThread([=] { manualPacketInputAt(timestamp, source, packetUpperHexString); }))
        return;
    // A coded frame, bare or (with KELP-1) in its framing as the packet log keeps it.
    const int length = packetUpperHexString.size() / 2;
    // Decoded packets are 128 or 256 bytes, which matches no coded length, bare or framed, so the
    // two kinds of input cannot be confused.
    int mode = DownlinkModes::modeForCodedBytes(length);
    if (mode == DownlinkModes::invalid && isKelp1())
        mode = DownlinkModes::modeForCodedBytes(length - 2 * DownlinkModes::kelp1FramingBytes);
    if (mode != DownlinkModes::invalid) {
        // Sets the front-ends up as a sync packet would, before the frame is decoded by the normal
        // path.
        setDataRate(kManualRateBps, mode);
        return decodablePacketReceivedWithRssi(timestamp, source, packetUpperHexString, 0);
    }
    if (!acceptsText(packetUpperHexString, source,
                     "manualPacketInput received packetUpperHexString with a length of 0 from ",
                     "Received a non upperHexString as packetUpperHexString in manualPacketInput: "))
        return;
    classify({timestamp, source, QStringLiteral("PRE-DECODED"), bytesOf(packetUpperHexString), 0,
              packetUpperHexString});
}

bool PacketDecoder::acceptsText(const QString& text, const QString& source, const char* emptyWarning,
                                const char* notHexWarning) {
    if (text.isEmpty()) {
        qWarning() << emptyWarning << source;
        reject(QStringLiteral("empty frame"));
        return false;
    }
    if (!isUpperHex(text)) {
        qWarning() << notHexWarning << text;
        reject(QStringLiteral("not upper-case hexadecimal"));
        return false;
    }
    return true;
}

void PacketDecoder::syncTimedOut() {
    if (queuedFromAnotherThread([=] { syncTimedOut(); }))
        return;
    qInfo() << "No packet received in time, waiting for sync packet";
    finishReception();
}

void PacketDecoder::finishReception() {
    if (queuedFromAnotherThread([=] { finishReception(); }))
        return;
    // The open file is written, complete or partial, before the receivers go back to waiting for
    // sync.
    m_fileReassembly.finishCurrent();
    emit timeOutSpectrumReception();
    returnToSyncMode();
}

void PacketDecoder::handleSyncPacket(const QDateTime& timestamp, const QString& source,
                                     const QByteArray& bytes, int rssi) {
    const SyncAnnouncement sync = SyncPacketParser::parse(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                          size_t(bytes.size()), isKelp1());
    if (sync.status == SyncAnnouncement::Status::WrongLength)
        qWarning() << "Wrong sync packet length";
    else if (sync.status == SyncAnnouncement::Status::UnknownPrefix)
        qWarning() << "Sync packet is invalid, perhaps does not start with the specified prefix";
    // The mode alone decides; the status above just selects a warning.
    if (sync.mode == DownlinkModes::invalid) {
        qWarning() << "invalid sync packet, dropping it";
        returnToSyncMode();
        return reject(QStringLiteral("invalid sync packet"));
    }
    emit resetDemodulators();
    // Applied before the announcement, so the new rate is signalled before newPacket goes out.
    setDataRate(sync.rateBps, sync.mode);

    const QString readable = QStringLiteral("=== Sync packet ===\n\n%1 bps, mode: %2")
                                 .arg(sync.rateBps)
                                 .arg(QLatin1String(DownlinkModes::name(sync.mode)));
    qInfo().noquote() << readable;
    // emitAnnouncement recognises sync packets by the word Sync in these titles, so it must stay
    // in all three.
    const QString type = sync.mode == DownlinkModes::receive      ? QStringLiteral("RX Sync")
                         : sync.mode == DownlinkModes::hamReceive ? QStringLiteral("HR Sync")
                                                                  : QStringLiteral("TX Sync");
    emitAnnouncement(
        {timestamp, source, type, QStringLiteral("-"), QByteArray(), bytes, readable, QVariant(), rssi});
}

void PacketDecoder::setDataRate(uint32_t rateBps, int mode) {
    if (mode == DownlinkModes::invalid)
        return;
    // In this mode the satellite listens, so there is no data rate to set; the receivers wait for
    // the next sync packet.
    if (mode == DownlinkModes::receive) {
        emit sendCommands(kCommandStartDelayMs, kCommandSpacingMs, kCommandWindowMs);
        return returnToSyncMode();
    }
    emit newDataRate(rateBps);
    // Kept so that startSyncTimeout can rearm the timer with the same values after later packets
    // of the sequence.
    m_rateBps = rateBps;
    m_mode = mode;
    const int framing = isKelp1() ? 2 * DownlinkModes::kelp1FramingBytes : 0;
    emit newPacketLength(uint(DownlinkModes::codedBytes(mode) + framing));
    startSyncTimeout();
}

// Starting a running QTimer restarts it, so the wait counts from the latest packet.
void PacketDecoder::startSyncTimeout() {
    emit startSyncTimeoutTimer(DownlinkModes::syncTimeoutMs(m_rateBps, m_mode));
}

// Leaves m_rateBps and m_mode alone, so a timeout started afterwards, as for a beacon, still uses
// the last announced values.
void PacketDecoder::returnToSyncMode() {
    emit stopSyncTimeoutTimer();
    emit newDataRate(DownlinkModes::syncRateBps);
    emit newPacketLength(DownlinkModes::syncPacketBytes);
}

void PacketDecoder::classify(const DecodedPacket& packet) {
    // The timer is stopped while the packet is handled; a length mismatch or a packet that does
    // not end the sequence starts it again.
    emit stopSyncTimeoutTimer();
    if (!DownlinkPacketRules::isPlausible(packet.bytes, m_satellite, packet.timestamp.toSecsSinceEpoch()))
        return reject(QStringLiteral("implausible header"));
    // Logged before the length check, so packets of the wrong length are kept too, in the encoded
    // form in which they arrived.
    PacketLogFile::append(m_logsFolder + m_prefix + QLatin1Char('_') + m_packetLogName, packet.timestamp,
                          packet.source, packet.encodedHex);

    // The plausibility test admits known type bytes only, so every packet here has a required length.
    const int required = DownlinkPacketRules::requiredLength(quint8(packet.bytes.at(0)));
    const char* lengthProblem = packet.bytes.size() < required   ? "Packet was too short for its type"
                                : packet.bytes.size() > required ? "Packet was too long for its type"
                                                                 : nullptr;
    if (lengthProblem) {
        qInfo() << lengthProblem;
        reject(QLatin1String(lengthProblem));
        return startSyncTimeout();
    }
    dispatch(packet);
}

void PacketDecoder::dispatch(const DecodedPacket& packet) {
    const QByteArray& bytes = packet.bytes;
    const auto type = quint8(bytes.at(0));
    const QVariant record = DownlinkRecordBuilder::build(bytes, m_satellite);
    const auto rendering = m_renderer.render(type, m_satellite, record);
    if (!rendering) {
        reject(QStringLiteral("not sent by the selected satellite"));
        return startSyncTimeout();
    }
    // A beacon ends the sequence before it is announced, yet the timeout still runs after it.
    if (type == k1obc::DownlinkPacketType_Beacon)
        returnToSyncMode();

    // The last 10 bytes serve as the packet's identity for the repeat check.
    emitAnnouncement({packet.timestamp, packet.source, rendering->title, packet.encoding,
                      bytes.right(kAuthBytes), bytes, rendering->text, record, packet.rssi});
    // Runs even if emitAnnouncement dropped a repeat, so a repeated last part still ends the
    // sequence.
    if (endsSequence(type, record))
        returnToSyncMode();
    else
        startSyncTimeout();
}

void PacketDecoder::emitAnnouncement(const Announcement& announcement) {
    const QString auth = hexOf(announcement.auth);
    const QString decoded = hexOf(announcement.decoded);
    const bool sync = announcement.type.contains(QLatin1String("Sync"));
    // Just the latest value per source is held: the same packet from another source is announced
    // again, and so is one that returns after a different packet.
    const auto last = m_lastAuthBySource.constFind(announcement.source);
    if (!sync && last != m_lastAuthBySource.cend() && *last == auth)
        return reject(QStringLiteral("repeated packet from the same source"));

    emit newPacket(announcement.timestamp.toUTC().toString(Qt::ISODate), announcement.source,
                   announcement.type, announcement.encoding, auth, satelliteName(), decoded,
                   announcement.readable, announcement.packet, announcement.rssi);
    // Sync packets, packets from the excluded source and packets without a chosen satellite stay
    // out of this signal.
    if (!sync && announcement.source != kUploadExcludedSource && m_satellite != Satellites::UNSET)
        emit newPacketMinimal(decoded, m_satellite);
    // A sync packet stores an empty value here, so the first packet after it is not taken for a
    // repeat.
    m_lastAuthBySource.insert(announcement.source, auth);
}

void PacketDecoder::commandAcknowledged(quint16 uplinkId) {
    // offer decides whether the first signal goes out; the second is sent for each
    // acknowledgement, repeats included.
    if (m_highestAcknowledged.offer(uplinkId))
        emit newCommandIdSignal(uplinkId);
    emit newCommandAcknowledged(uplinkId, nowIso());
}

void PacketDecoder::spectrumPacketReceived(const k1obc::SpectrumPacket& packet) {
    emit newSpectrumPacket(packet);
}

void PacketDecoder::fileFragmentReceived(const k1obc::FileDownloadPacket& packet) {
    // The current prefix becomes part of the file's path, so changing it in mid-file makes
    // FileReassembly close that download and start another.
    m_fileReassembly.addFragment(packet, m_prefix);
}

QString PacketDecoder::satelliteName() const {
    switch (m_satellite) {
    case Satellites::KELP1:
        return QStringLiteral("KELP-1");
    case Satellites::KELPP:
        return QStringLiteral("KELP-P");
    case Satellites::VEX1:
        return QStringLiteral("VEX-1");
    case Satellites::UNSET:
        break;
    }
    return QStringLiteral("UNSET");
}

void PacketDecoder::reject(const QString& reason) {
    emit frameRejected(reason);
}
