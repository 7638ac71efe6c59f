// The line reader of the packet log and of frame files over any line.
#include "decoding/PacketLogFile.h"

#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    PacketLogFile::readFrame(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
