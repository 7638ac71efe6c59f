// The packet decoder over frames as the receiver hands them over and as the
// user types them. Input: one byte choosing the satellite, then frames, each
// behind a big-endian 16-bit header: bit 15 sends the frame the manual way,
// bit 14 passes its bytes as text as they are (else as upper-case
// hexadecimal, as the receiver writes them), bits 13-0 its length. A
// sequence lets a sync packet set the mode for the coded frames after it.
#include "decoding/PacketDecoder.h"
#include "fuzz/FuzzEnvironment.h"

#include <QDateTime>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    if (size < 1)
        return 0;
    const QString folder = FuzzEnvironment::scratchFolder();
    {
        PacketDecoder decoder(folder, QStringLiteral("packets.log"), folder, nullptr);
        decoder.changeSatellite(FuzzEnvironment::satellite(data[0]));
        const QDateTime receivedAt(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
        size_t at = 1;
        while (at + 2 <= size) {
            const unsigned header = unsigned(data[at]) << 8 | data[at + 1];
            at += 2;
            const size_t length = std::min<size_t>(header & 0x3fff, size - at);
            const QByteArray bytes(reinterpret_cast<const char*>(data + at), int(length));
            at += length;
            const QString text =
                header & 0x4000 ? QString::fromLatin1(bytes) : QString::fromLatin1(bytes.toHex().toUpper());
            if (header & 0x8000)
                decoder.manualPacketInput(QStringLiteral("fuzz"), text);
            else
                decoder.decodablePacketReceived(receivedAt, QStringLiteral("fuzz"), text);
        }
    }
    FuzzEnvironment::clearScratchFolder();
    return 0;
}
