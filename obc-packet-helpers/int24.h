#pragma once

#include <QtGlobal>

#include <array>

namespace k1obc {

// A 3-byte unsigned integer as the on-board computer stores it: most significant
// byte first, value = byte0 * 65536 + byte1 * 256 + byte2.
class int24 {
public:
    static constexpr quint32 maxValue = 0x00ffffff;

    int24() = default;

    quint32 value() const { return quint32(m_bytes[0]) << 16 | quint32(m_bytes[1]) << 8 | m_bytes[2]; }

    // The three bytes cannot hold more than 24 bits: a larger value is refused
    // (false) and the stored value stays as it was.
    bool setValue(quint32 value);

private:
    std::array<quint8, 3> m_bytes{};
};

static_assert(sizeof(int24) == 3, "an int24 is exactly its three wire bytes");

} // namespace k1obc
