// The ground-station link's receiving side over any text the server sends:
// the reads cut into lines, and each line that is not a status line read as
// a frame line, as the connection does. Input: the size of one read (1 to
// 256 bytes), how often the rest is sent (1 to 16 times, so that a line can
// outgrow the buffer's limit), then the text.
#include "gnd/GndLinkProtocol.h"
#include "gnd/ReceivedLineBuffer.h"

#include "fuzz/FuzzEnvironment.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    if (size < 2)
        return 0;
    const size_t readBytes = size_t(data[0]) + 1;
    const int repetitions = data[1] % 16 + 1;
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 2), int(size - 2));
    ReceivedLineBuffer buffer;
    for (int r = 0; r < repetitions; ++r)
        for (int start = 0; start < text.size(); start += int(readBytes)) {
            const int count = std::min(int(readBytes), text.size() - start);
            for (const QString& line : buffer.append(text.mid(start, count)))
                if (!line.isEmpty() && !gndlink::isStatusLine(line))
                    gndlink::parseFrameLine(line);
        }
    return 0;
}
