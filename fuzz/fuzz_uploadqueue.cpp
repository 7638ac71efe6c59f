// The upload queue file of any content, loaded as a later instance adopts
// it, then written back as its own queue and loaded again. No well-formed
// line ("satellite|packet", empty parts ignored) may be lost on the way:
// adopting a file deletes it.
#include "upload/UploadQueue.h"

#include "fuzz/FuzzEnvironment.h"

#include <QFile>
#include <QTextStream>

#include <cstdlib>

namespace {

const QChar kSeparator = QLatin1Char('|');

int wellFormedLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QTextStream in(&file);
    int count = 0;
    QString text;
    while (in.readLineInto(&text))
        if (text.split(kSeparator, Qt::SkipEmptyParts).size() == 2)
            ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    const QString path =
        FuzzEnvironment::writeScratchFile(QStringLiteral("leftover_upload_queue.txt"), data, size);
    UploadQueue queue;
    queue.loadFromFile(path);
    if (queue.size() != wellFormedLines(path))
        std::abort();
    const QString own = FuzzEnvironment::scratchFolder() + QStringLiteral("own_upload_queue.txt");
    queue.writeAllToFile(own);
    UploadQueue reloaded;
    reloaded.loadFromFile(own);
    if (reloaded.size() != queue.size())
        std::abort();
    queue.toJson(queue.size());
    FuzzEnvironment::clearScratchFolder();
    return 0;
}
