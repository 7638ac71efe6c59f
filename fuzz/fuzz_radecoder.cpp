// The RA frame decoder over received frames of any length.
#include "racoder/RaFrameDecoder.h"

#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    static RaFrameDecoder decoder;
    decoder.decode(data, size);
    return 0;
}
