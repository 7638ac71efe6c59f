#include "DecodeRun.h"

#include "app/BoundedLineReader.h"
#include "decoding/PacketLogFile.h"
#include "frontends/SdrPlayback.h"
#include "frontends/audio/AudioPlayback.h"

#include <QFile>

namespace {

const QString kSource = QStringLiteral("FILE");

} // namespace

DecodeRun::DecodeRun(const DecodeOptions& options, const QString& downloadsFolder, QTextStream& out)
    : m_options(options), m_spectrumReceiver(downloadsFolder),
      m_decoder(m_packetLogFolder.path() + QLatin1Char('/'), QStringLiteral("packets.txt"), downloadsFolder,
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

    QObject::connect(&m_decoder, &PacketDecoder::newPacket, &m_decoder,
                     [this](const QString& timestamp, const QString& source, const QString& type,
                            const QString& encoding, const QString& auth, const QString& satellite,
                            const QString& decoded, const QString& readable, const QVariant& packet,
                            int rssi) {
                         ++m_packetsAnnounced;
                         m_printer.print({timestamp, source, type, encoding, auth, satellite, decoded,
                                          readable, packet, rssi});
                     });
    QObject::connect(&m_decoder, &PacketDecoder::frameRejected, &m_decoder,
                     [this](const QString& reason) { ++m_rejections[reason]; });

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

void DecodeRun::decode(QIODevice& input) {
    const auto* file = qobject_cast<const QFile*>(&input);
    const QString name =
        file && !file->fileName().isEmpty() ? file->fileName() : QStringLiteral("standard input");
    BoundedLineReader lines(input, name, PacketLogFile::maxLineBytes);
    QByteArray line;
    while (lines.readLine(line))
        decodeLine(QString::fromUtf8(line));
}

bool DecodeRun::decodeRecording(const QString& path, int offsetHz) {
    SdrPlaybackSettings settings;
    settings.offsetHz = offsetHz;
    settings.satellite = m_options.satellite;
    settings.recordingPath = QFile::encodeName(path).toStdString();
    SdrPlayback playback(m_decoder, settings);
    const bool read = playback.playRecording();
    m_framesRead += playback.framesDelivered();
    return read;
}

bool DecodeRun::decodeAudioRecording(const QString& path, QString& error) {
    AudioPlayback playback(m_decoder, {m_options.satellite, QFile::encodeName(path).toStdString()});
    const bool read = playback.playRecording();
    error = QString::fromStdString(playback.error());
    m_framesRead += playback.framesDelivered();
    return read;
}

void DecodeRun::decodeLine(const QString& line) {
    const PacketLogFile::Frame frame = PacketLogFile::readFrame(line);
    if (frame.hex.isEmpty())
        return;
    ++m_framesRead;
    // A logged frame is judged by the time it was received, not by today.
    const QDateTime receivedAt =
        frame.receivedAt.isValid() ? frame.receivedAt : QDateTime::currentDateTimeUtc();
    if (m_options.asReceived)
        m_decoder.decodablePacketReceived(receivedAt, kSource, frame.hex);
    else
        m_decoder.manualPacketInputAt(receivedAt, kSource, frame.hex);
}

void DecodeRun::finish() {
    m_decoder.finishReception();
}

void DecodeRun::writeSummary(QTextStream& err) const {
    int rejected = 0;
    for (const int count : m_rejections)
        rejected += count;
    err << "tidewatch-decode: " << m_framesRead << " frames read, " << m_packetsAnnounced
        << " packets announced, " << rejected << " frames rejected\n";
    for (auto it = m_rejections.cbegin(); it != m_rejections.cend(); ++it)
        err << "  " << it.value() << ' ' << it.key() << '\n';
    err.flush();
}
