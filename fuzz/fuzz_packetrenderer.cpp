// The packet renderer over any record: the first byte chooses the
// satellite, the rest is the decoded packet, turned into its record as the
// packet decoder does.
#include "decoding/DownlinkRecordBuilder.h"
#include "obc-packet-helpers/PacketRenderer.h"

#include "fuzz/FuzzEnvironment.h"

namespace {

class DiscardingSink : public k1obc::RenderSink {
public:
    void commandAcknowledged(quint16) override {}
    void spectrumPacketReceived(const k1obc::SpectrumPacket&) override {}
    void fileFragmentReceived(const k1obc::FileDownloadPacket&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    if (size < 2)
        return 0;
    const auto satellite = FuzzEnvironment::satellite(data[0]);
    const QByteArray packet(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const QVariant record = DownlinkRecordBuilder::build(packet, satellite);
    if (!record.isValid())
        return 0;
    DiscardingSink sink;
    k1obc::PacketRenderer(sink).render(quint8(packet.at(0)), satellite, record);
    return 0;
}
