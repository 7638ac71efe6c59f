// The naming of downloaded files over any name the satellite may send: the
// result must stay a plain name inside the downloads folder.
#include "decoding/DownloadFileName.h"

#include "fuzz/FuzzEnvironment.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    const QString name = QString::fromLatin1(reinterpret_cast<const char*>(data), int(size));
    const QString safe = DownloadFileName::safe(name);
    if (safe.contains(QLatin1Char('/')) || safe.contains(QLatin1Char('\\')) || safe.contains(QLatin1String("..")))
        std::abort();
    return 0;
}
