// The rtl_tcp server's greeting and command messages over any bytes: a
// header read as valid must write back to the same bytes.
#include "frontends/sources/RtlTcpProtocol.h"

#include "fuzz/FuzzEnvironment.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    if (size >= size_t(rtltcp::commandBytes))
        rtltcp::decodeCommand(data);
    if (size < size_t(rtltcp::headerBytes))
        return 0;
    const rtltcp::Header header = rtltcp::decodeHeader(data);
    if (header.valid && std::memcmp(rtltcp::encodeHeader(header).data(), data, rtltcp::headerBytes) != 0)
        std::abort();
    return 0;
}
