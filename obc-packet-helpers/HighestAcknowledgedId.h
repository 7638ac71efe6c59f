#pragma once

#include <cstdint>

namespace k1obc {

// The highest uplink identifier the satellite has acknowledged so far,
// starting at 0. An identifier not smaller than it becomes the new highest, so
// an acknowledgement of the current highest counts as new again and the first
// acknowledgement of command 0 is announced too.
class HighestAcknowledgedId {
public:
    // True when uplinkId became (or stays) the highest: the caller announces it.
    bool offer(std::uint16_t uplinkId) {
        if (uplinkId < m_highest)
            return false;
        m_highest = uplinkId;
        return true;
    }

    std::uint16_t value() const { return m_highest; }

private:
    std::uint16_t m_highest = 0;
};

} // namespace k1obc
