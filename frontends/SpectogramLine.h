#pragma once

// Shared by the two waterfall analysers: how a block of samples becomes one
// line of colour-table indices.

// Colours of the waterfall, index 0 the weakest (blue) and 511 the strongest (red).
constexpr int kSpectogramColours = 512;

// What one call of an analyser's process() did: how many input samples it
// took, and whether the last of them completed a line.
struct SpectogramFeed {
    int consumed = 0;
    bool lineReady = false;
};

// Truncates a scaled level to a colour index. A bin without any energy reads
// -inf dB; the NaN or -inf it turns into counts as the weakest colour.
inline int spectogramColourIndex(double scaled) {
    if (!(scaled > 0.0)) {
        return 0;
    }
    if (scaled >= kSpectogramColours - 1) {
        return kSpectogramColours - 1;
    }
    return static_cast<int>(scaled);
}
