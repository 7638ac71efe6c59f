#include "decoding/CodedFrameDecoder.h"

namespace {

constexpr int kAo40ShortMode = 1;
constexpr int kAo40Mode = 2;
constexpr int kFirstRaMode = 3;
constexpr int kLastRaMode = 7;

template <typename Result> std::optional<QByteArray> packetOf(const Result& result) {
    if (result.failed)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(result.data.data()), int(result.data.size()));
}

} // namespace

CodedFrameDecoder::CodedFrameDecoder() : m_ao40Short(Ao40Format::ao40Short), m_ao40(Ao40Format::ao40) {}

std::optional<QByteArray> CodedFrameDecoder::decode(int mode, const QByteArray& frame) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.constData());
    const size_t length = size_t(frame.size());
    if (mode == kAo40ShortMode)
        return packetOf(m_ao40Short.decode(bytes, length));
    if (mode == kAo40Mode)
        return packetOf(m_ao40.decode(bytes, length));
    if (mode >= kFirstRaMode && mode <= kLastRaMode)
        return packetOf(m_ra.decode(bytes, length));
    return std::nullopt;
}
