/*
 * Assembles multi-byte samples from the zero-padded bytes that take returns.
 */
#include "obc-packet-helpers/MeasurementSampleReader.h"

#include "obc-packet-helpers/WireField.h"

namespace k1obc {

quint16 MeasurementSampleReader::readUInt16() {
    // The temporary array lives until the full expression ends, so data() stays valid during the
    // call.
    return quint16(wire::readLittleEndian(take<2>().data(), 2));
}

quint32 MeasurementSampleReader::readUInt32() {
    return quint32(wire::readLittleEndian(take<4>().data(), 4));
}

quint32 MeasurementSampleReader::readInt24() {
    return wire::readInt24(take<3>().data());
}

} // namespace k1obc
