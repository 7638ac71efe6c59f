// The AO-40 and short AO-40 decoders over received frames of any length; the
// first byte chooses the format.
#include "decoding/fec/Ao40Decoder.h"

#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    static Ao40Decoder ao40(Ao40Format::ao40);
    static Ao40Decoder ao40Short(Ao40Format::ao40Short);
    if (size < 1)
        return 0;
    Ao40Decoder& decoder = data[0] & 1 ? ao40 : ao40Short;
    decoder.decode(data + 1, size - 1);
    return 0;
}
