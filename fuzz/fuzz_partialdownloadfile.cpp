// The partial-download loader over side files of any content. Input: the
// number of fragment slots, then the file. Every third slot has arrived
// already, the others wait for the file.
#include "decoding/PartialDownloadFile.h"

#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    if (size < 1)
        return 0;
    QVector<QByteArray> fragments(data[0]);
    for (int i = 0; i < fragments.size(); ++i)
        fragments[i] = i % 3 == 0 ? QByteArray("received") : PartialDownloadFile::missingMarker;
    const QString path = FuzzEnvironment::writeScratchFile(QStringLiteral("file.partial"), data + 1, size - 1);
    // The seeds are kept for this entry, so their fragments are read.
    PartialDownloadFile(path, QByteArrayLiteral("entry")).fillGaps(fragments);
    FuzzEnvironment::clearScratchFolder();
    return 0;
}
