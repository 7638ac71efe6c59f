#include "frontends/simulation/PassSimulation.h"

#include "decoding/DownlinkModes.h"
#include "frontends/simulation/DownlinkFrameBuilder.h"

#include <algorithm>

namespace {

// The longest piece of silence built at once.
constexpr double kGapPieceSeconds = 1.0;

void addGap(SignalGenerator& generator, double seconds, const SignalGenerator::IqSink& sink) {
    for (double left = seconds; left > 0.0; left -= kGapPieceSeconds) {
        generator.addGap(std::min(left, kGapPieceSeconds));
        generator.flushTo(sink);
    }
}

} // namespace

void simulatePass(const PassSettings& settings, const std::vector<std::vector<std::uint8_t>>& packets,
                  const SignalGenerator::IqSink& sink) {
    const DownlinkFrameBuilder builder(settings.satellite);
    SignalGenerator generator(settings.signal);
    addGap(generator, settings.gapSeconds, sink);
    const int rateIndex = DownlinkModes::rateIndexForBps(settings.rateBps).value_or(0);
    generator.addBurst(DownlinkModes::syncRateBps, builder.syncPacket(rateIndex, settings.mode));
    generator.flushTo(sink);
    for (const auto& packet : packets) {
        addGap(generator, settings.gapSeconds, sink);
        generator.addBurst(settings.rateBps, builder.codedFrame(settings.mode, packet));
        generator.flushTo(sink);
    }
    addGap(generator, settings.gapSeconds, sink);
}

std::vector<std::uint8_t> simulatePass(const PassSettings& settings,
                                       const std::vector<std::vector<std::uint8_t>>& packets) {
    std::vector<std::uint8_t> iq;
    simulatePass(settings, packets, [&iq](const std::uint8_t* piece, std::size_t lengthBytes) {
        iq.insert(iq.end(), piece, piece + lengthBytes);
    });
    return iq;
}
