// The universal measurement file's rendering over files of any content,
// the stated duration included: rendering stops where the samples end, so
// the longest header over a few bytes renders a few lines, not gigabytes.
#include "obc-packet-helpers/UniversalMeasurementFile.h"

#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    k1obc::UniversalMeasurementFile::render(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
