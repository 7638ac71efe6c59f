/*
 * Splits a range-checked number into big-endian bytes: 0x012345 is stored as 01 23 45.
 */
#include "obc-packet-helpers/int24.h"

namespace k1obc {

bool int24::setValue(quint32 value) {
    if (value > maxValue)
        return false;
    m_bytes = {quint8(value >> 16), quint8(value >> 8), quint8(value)};
    return true;
}

} // namespace k1obc
