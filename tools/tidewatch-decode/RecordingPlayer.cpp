/*
 * Feeds an I/Q recording to the decoder in pieces, after resampling it to the rate of the SDR
 * chain. The steps of play() build on each other: the Doppler model is loaded, the reader opened,
 * the offset settled, and only then the playback made with that offset. Samples used up by the
 * offset search on standard input are kept and played before the rest. The count of samples played
 * serves as the clock that decides when the Doppler correction is renewed.
 */
#include "RecordingPlayer.h"

#include "TerminalProgress.h"
#include "ToolCommandLine.h"

#include "frontends/IqChain.h"
#include "frontends/sources/DownlinkOffsetFinder.h"

#include <QFile>

namespace {

// Played in pieces of 16384 samples (66 ms), the resolution of the time
// stamps of a dated recording.
constexpr long kPieceSamples = 16384;
// Standard input cannot be read twice: its offset is found in its first 30 s.
constexpr long kStdinWindowSamples = 30L * IqChain::inputRateHz;

} // namespace

RecordingPlayer::RecordingPlayer(const DecodeOptions& options, const ToolCommandLine& commandLine,
                                 double downlinkHz)
    : m_options(options), m_commandLine(commandLine), m_downlinkHz(downlinkHz) {}

// The reader delivers samples at the chain's input rate whatever the recording's own rate, so the
// sample counts and times below are all based on IqChain::inputRateHz.
ResamplingIqReaderSettings RecordingPlayer::readerSettings() const {
    ResamplingIqReaderSettings settings;
    settings.recording.path = QFile::encodeName(m_options.iqPath).toStdString();
    settings.recording.format = m_options.iqFormat;
    settings.inputRateHz = m_options.sampleRateHz;
    settings.outputRateHz = IqChain::inputRateHz;
    return settings;
}

bool RecordingPlayer::open(ResamplingIqReader& reader) const {
    if (reader.open()) {
        return true;
    }
    m_commandLine.message(QString::fromStdString(reader.error()));
    return false;
}

bool RecordingPlayer::findOffset(int& offsetHz) {
    const bool fromStdin = m_options.iqPath == QLatin1String("-");
    DownlinkOffsetFinder finder;
    std::unique_ptr<ResamplingIqReader> firstPass;
    // Standard input is searched through the reader that play() has already opened. A file gets a
    // reader of its own, which leaves m_reader at the start for decoding.
    ResamplingIqReader* reader = m_reader.get();
    if (!fromStdin) {
        firstPass = std::make_unique<ResamplingIqReader>(readerSettings());
        if (!open(*firstPass)) {
            return false;
        }
        reader = firstPass.get();
    }
    std::vector<std::uint8_t> piece(2 * kPieceSamples);
    TerminalProgress progress(m_commandLine.program());
    for (long count; (count = reader->read(kPieceSamples, piece.data())) > 0;) {
        finder.process(count, piece.data());
        progress.update(reader->secondsRead(), "recording searched for the signal");
        if (fromStdin) {
            // The last read can be short, so only the bytes it filled are kept, not the whole
            // buffer.
            m_window.insert(m_window.end(), piece.begin(), piece.begin() + 2 * count);
            if (static_cast<long>(m_window.size()) >= 2 * kStdinWindowSamples) {
                break;
            }
        }
    }
    progress.finish();
    const std::optional<int> found = finder.offsetHz();
    // A search without a result is not an error: decoding goes on at the centre frequency.
    offsetHz = found.value_or(0);
    m_commandLine.message(
        found ? QStringLiteral("downlink found at %1 Hz from the centre (--offset auto)").arg(*found)
              : QStringLiteral("no downlink found in the spectrum (--offset auto); "
                               "decoding at 0 Hz"));
    return true;
}

void RecordingPlayer::playPiece(const std::uint8_t* iq, std::size_t lengthBytes) {
    // Both counters start at zero, so the first piece already gets a correction. Later ones are
    // made at the first piece boundary at or after each tick.
    if (m_doppler && m_samplesPlayed >= m_nextTickSample) {
        // Multiplying before dividing keeps the milliseconds: half a second of samples gives 500,
        // not 0.
        const qint64 unixMs =
            m_options.recordedAt.toMSecsSinceEpoch() + m_samplesPlayed * 1000 / IqChain::inputRateHz;
        // The correction replaces the previous one, so it has to contain the fixed offset as well
        // as the shift.
        m_playback->setFrequencyCorrection(m_offsetHz + m_doppler->shiftHz(unixMs, m_downlinkHz));
        // Advancing from the planned tick, not from the current sample, keeps the delay to a piece
        // boundary from adding up.
        m_nextTickSample += static_cast<long long>(RecordingDoppler::tickMs) * IqChain::inputRateHz / 1000;
    }
    m_playback->play(iq, static_cast<std::uint32_t>(lengthBytes));
    m_samplesPlayed += static_cast<long long>(lengthBytes / 2);
}

bool RecordingPlayer::play(PacketDecoder& decoder) {
    if (m_options.dopplerTracking) {
        m_doppler = std::make_unique<RecordingDoppler>();
        QString error;
        if (!m_doppler->load(m_options.doppler, error)) {
            m_commandLine.message(error);
            return false;
        }
    }
    m_reader = std::make_unique<ResamplingIqReader>(readerSettings());
    if (!open(*m_reader)) {
        return false;
    }
    SdrPlaybackSettings settings;
    settings.offsetHz = m_options.offsetHz;
    if (m_options.offsetAuto && !findOffset(settings.offsetHz)) {
        return false;
    }
    m_offsetHz = settings.offsetHz;
    settings.satellite = m_options.satellite;
    settings.recordedAt = m_options.recordedAt;
    m_playback = std::make_unique<SdrPlayback>(decoder, settings);

    TerminalProgress progress(m_commandLine.program());
    // The window is empty unless the offset was searched on standard input. It is cut into the
    // usual pieces so that Doppler ticks fall as they do for a file.
    for (std::size_t at = 0; at < m_window.size(); at += 2 * kPieceSamples) {
        const std::size_t length = std::min<std::size_t>(2 * kPieceSamples, m_window.size() - at);
        playPiece(m_window.data() + at, length);
    }
    m_window = {};
    std::vector<std::uint8_t> piece(2 * kPieceSamples);
    long count = 0;
    while ((count = m_reader->read(kPieceSamples, piece.data())) > 0) {
        playPiece(piece.data(), static_cast<std::size_t>(2 * count));
        progress.update(m_reader->secondsRead(), "recording decoded");
    }
    progress.finish();
    // Zero marks the end of the recording and a negative count a failed read; the pieces before it
    // have been played by then.
    if (count < 0) {
        m_commandLine.message(
            QStringLiteral("cannot read the recording %1 to its end").arg(m_options.iqPath));
        return false;
    }
    return true;
}
