#include "frontends/simulation/PassSimulation.h"

#include "decoding/DownlinkModes.h"
#include "frontends/simulation/DownlinkFrameBuilder.h"

#include <algorithm>

namespace {

// The longest piece of silence built at once.
constexpr double kGapPieceSeconds = 1.0;

// The sync packet announcing rate and mode, then one coded frame per
// packet, with a gap before, between and after the bursts; `pieceBuilt`
// runs after each burst and each second of a gap.
void keyPass(const PassSettings& settings, const std::vector<std::vector<std::uint8_t>>& packets,
             SignalGenerator& generator, const std::function<void()>& pieceBuilt) {
    const auto addGap = [&] {
        for (double left = settings.gapSeconds; left > 0.0; left -= kGapPieceSeconds) {
            generator.addGap(std::min(left, kGapPieceSeconds));
            pieceBuilt();
        }
    };
    const DownlinkFrameBuilder builder(settings.satellite);
    addGap();
    const int rateIndex = DownlinkModes::rateIndexForBps(settings.rateBps).value_or(0);
    generator.addBurst(DownlinkModes::syncRateBps, builder.syncPacket(rateIndex, settings.mode));
    pieceBuilt();
    for (const auto& packet : packets) {
        addGap();
        generator.addBurst(settings.rateBps, builder.codedFrame(settings.mode, packet));
        pieceBuilt();
    }
    addGap();
}

} // namespace

void simulatePass(const PassSettings& settings, const std::vector<std::vector<std::uint8_t>>& packets,
                  const SignalGenerator::IqSink& sink) {
    SignalGenerator generator(settings.signal);
    keyPass(settings, packets, generator, [&] { generator.flushTo(sink); });
}

std::vector<std::uint8_t> simulatePass(const PassSettings& settings,
                                       const std::vector<std::vector<std::uint8_t>>& packets) {
    std::vector<std::uint8_t> iq;
    simulatePass(settings, packets, [&iq](const std::uint8_t* piece, std::size_t lengthBytes) {
        iq.insert(iq.end(), piece, piece + lengthBytes);
    });
    return iq;
}

std::vector<std::int16_t> simulateAudioPass(const PassSettings& settings,
                                            const std::vector<std::vector<std::uint8_t>>& packets,
                                            double sampleRateHz) {
    SignalGeneratorSettings audio = settings.signal;
    audio.form = SignalForm::Audio16;
    audio.carrier.sampleRateHz = sampleRateHz;
    audio.carrier.offsetHz += audioCentreHz;
    SignalGenerator generator(audio);
    keyPass(settings, packets, generator, [] {});
    return generator.toAudio();
}
