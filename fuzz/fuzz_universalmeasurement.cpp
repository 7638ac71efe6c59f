// The universal measurement file's rendering over files of any content.
// The stated duration is kept under 16 minutes: a longer one with too few
// samples renders zeros up to its end, gigabytes for the longest header.
#include "obc-packet-helpers/UniversalMeasurementFile.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"

#include "fuzz/FuzzEnvironment.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    using k1obc::UniversalMeasurementFile;
    using k1obc::UplinkMeasurementRequestPacket;
    QByteArray file(reinterpret_cast<const char*>(data), int(size));
    // The header is the request without its type byte; a file shorter than
    // the header still states the duration its bytes reach.
    auto header = UplinkMeasurementRequestPacket::fromBytes(QByteArray(1, '\0') + file);
    header.setDurationMinutes(header.durationMinutes() % 16);
    const int headerPart = std::min(file.size(), int(UniversalMeasurementFile::headerBytes));
    file.replace(0, headerPart, header.toByteArray().mid(1, headerPart));
    UniversalMeasurementFile::render(file);
    return 0;
}
