/*
 * Picks one of three member decoders by mode number and turns its result into an optional packet;
 * RA modes 3 to 7 share one decoder, which is not told the mode and has just the frame's bytes and
 * length to go by.
 */
#include "decoding/CodedFrameDecoder.h"

#include "decoding/DownlinkModes.h"

namespace {

template <typename Result> std::optional<QByteArray> packetOf(const Result& result) {
    if (result.failed)
        return std::nullopt;
    // QByteArray copies the bytes, so the packet outlives the decoder's result.
    return QByteArray(reinterpret_cast<const char*>(result.data.data()), int(result.data.size()));
}

} // namespace

CodedFrameDecoder::CodedFrameDecoder() : m_ao40Short(Ao40Format::ao40Short), m_ao40(Ao40Format::ao40) {}

std::optional<QByteArray> CodedFrameDecoder::decode(int mode, const QByteArray& frame) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.constData());
    const size_t length = size_t(frame.size());
    if (mode == DownlinkModes::ao40Short)
        return packetOf(m_ao40Short.decode(bytes, length));
    if (mode == DownlinkModes::ao40)
        return packetOf(m_ao40.decode(bytes, length));
    if (mode >= DownlinkModes::firstRa && mode <= DownlinkModes::lastRa)
        return packetOf(m_ra.decode(bytes, length));
    return std::nullopt;
}
