// The element-file reader over files of any content. Input: the catalogue
// number to look for on the first line, then the file.
#include "tracking/TleFile.h"

#include "fuzz/FuzzEnvironment.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    const auto* newline = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    if (!newline)
        return 0;
    const long satId = QByteArray(reinterpret_cast<const char*>(data), int(newline - data)).toLong();
    const size_t fileStart = size_t(newline - data) + 1;
    const QString path = FuzzEnvironment::writeScratchFile(QStringLiteral("elements.txt"), data + fileStart,
                                                           size - fileStart);
    ElementSet elements;
    TleFile::load(path, satId, elements);
    FuzzEnvironment::clearScratchFolder();
    return 0;
}
