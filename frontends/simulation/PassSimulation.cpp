#include "frontends/simulation/PassSimulation.h"

#include "decoding/DownlinkModes.h"
#include "frontends/simulation/DownlinkFrameBuilder.h"

std::vector<std::uint8_t> simulatePass(const PassSettings& settings,
                                       const std::vector<std::vector<std::uint8_t>>& packets) {
    const DownlinkFrameBuilder builder(settings.satellite);
    SignalGenerator generator(settings.signal);
    generator.addGap(settings.gapSeconds);
    const int rateIndex = DownlinkModes::rateIndexForBps(settings.rateBps).value_or(0);
    generator.addBurst(DownlinkModes::syncRateBps, builder.syncPacket(rateIndex, settings.mode));
    for (const auto& packet : packets) {
        generator.addGap(settings.gapSeconds);
        generator.addBurst(settings.rateBps, builder.codedFrame(settings.mode, packet));
    }
    generator.addGap(settings.gapSeconds);
    return generator.toIq();
}
