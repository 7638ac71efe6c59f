#pragma once

#include <array>
#include <cstdint>

// The demodulator's last soft decisions, one per half symbol, numbered from
// the start: the discriminator output less its running average, positive for
// the higher tone. Long enough for a collector that lags a few half symbols
// behind the newest one while it follows the symbol timing.
struct HalfSymbolHistory {
    static constexpr int size = 8;

    void push(float soft) { values[static_cast<std::size_t>(++newest & (size - 1))] = soft; }
    float at(std::int64_t index) const { return values[static_cast<std::size_t>(index & (size - 1))]; }

    std::array<float, size> values{};
    std::int64_t newest = -1;
};
