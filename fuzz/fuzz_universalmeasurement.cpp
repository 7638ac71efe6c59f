// The universal measurement file's rendering over files of any content.
// The stated duration is kept under 16 minutes: a longer one with too few
// samples renders zeros up to its end, gigabytes for the longest header.
#include "obc-packet-helpers/UniversalMeasurementFile.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"

#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    using k1obc::UniversalMeasurementFile;
    using k1obc::UplinkMeasurementRequestPacket;
    QByteArray file(reinterpret_cast<const char*>(data), int(size));
    if (file.size() >= UniversalMeasurementFile::headerBytes) {
        // The header is the request without its type byte.
        auto header = UplinkMeasurementRequestPacket::fromBytes(QByteArray(1, '\0') + file);
        header.setDurationMinutes(header.durationMinutes() % 16);
        file.replace(0, UniversalMeasurementFile::headerBytes, header.toByteArray().mid(1));
    }
    UniversalMeasurementFile::render(file);
    return 0;
}
