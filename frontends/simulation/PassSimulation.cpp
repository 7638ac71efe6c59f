/*
 * Turns a list of packets into a simulated recording of one satellite pass. Both entry points set
 * up a generator, key the same sequence of gaps and bursts into it, and differ only in the
 * settings they start from and in how they take the result out. The generator appends samples in
 * call order, so the order of the calls is the order on the air.
 */
#include "frontends/simulation/PassSimulation.h"

#include "decoding/DownlinkModes.h"
#include "frontends/simulation/DownlinkFrameBuilder.h"

namespace {

// The sync packet announcing rate and mode, then one coded frame per
// packet, with a gap before, between and after the bursts.
void keyPass(const PassSettings& settings, const std::vector<std::vector<std::uint8_t>>& packets,
             SignalGenerator& generator) {
    const DownlinkFrameBuilder builder(settings.satellite);
    // With n packets the recording holds n + 2 gaps; an empty list still gives the sync packet
    // between two gaps.
    generator.addGap(settings.gapSeconds);
    const int rateIndex = DownlinkModes::rateIndexForBps(settings.rateBps).value_or(0);
    generator.addBurst(DownlinkModes::syncRateBps, builder.syncPacket(rateIndex, settings.mode));
    for (const auto& packet : packets) {
        generator.addGap(settings.gapSeconds);
        generator.addBurst(settings.rateBps, builder.codedFrame(settings.mode, packet));
    }
    generator.addGap(settings.gapSeconds);
}

} // namespace

std::vector<std::uint8_t> simulatePass(const PassSettings& settings,
                                       const std::vector<std::vector<std::uint8_t>>& packets) {
    SignalGenerator generator(settings.signal);
    keyPass(settings, packets, generator);
    return generator.toIq();
}

std::vector<std::int16_t> simulateAudioPass(const PassSettings& settings,
                                            const std::vector<std::vector<std::uint8_t>>& packets,
                                            double sampleRateHz) {
    SignalGeneratorSettings audio = settings.signal;
    audio.form = SignalForm::Audio16;
    audio.carrier.sampleRateHz = sampleRateHz;
    // Added to the caller's offset, so 200 Hz there centres the tones on 1700 Hz. Only the real
    // part is kept, and around 0 Hz the two tones would fold onto the same frequency.
    audio.carrier.offsetHz += audioCentreHz;
    SignalGenerator generator(audio);
    keyPass(settings, packets, generator);
    return generator.toAudio();
}
