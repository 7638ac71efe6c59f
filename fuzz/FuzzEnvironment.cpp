/*
 * Holds the process-wide surroundings of the fuzz targets: one Qt application object, made by the
 * first start, and one temporary folder, made on first use. Both outlive the single input, so a
 * target that writes files has to clear the folder before the next one.
 */
#include "fuzz/FuzzEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iterator>

namespace {

void discardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

QTemporaryDir& scratch() {
    static QTemporaryDir folder;
    return folder;
}

} // namespace

void FuzzEnvironment::start() {
    if (QCoreApplication::instance())
        return;
    // These are static because QCoreApplication keeps referring to argc and argv for as long as it
    // exists.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    qInstallMessageHandler(discardMessage);
}

QString FuzzEnvironment::scratchFolder() {
    return scratch().path() + QLatin1Char('/');
}

void FuzzEnvironment::clearScratchFolder() {
    QDir folder(scratch().path());
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFileInfo info(folder.filePath(entry));
        // A link to a folder is removed as an entry, so the recursive removal does not follow it
        // out of the scratch folder.
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            folder.remove(entry);
    }
}

QString FuzzEnvironment::writeScratchFile(const QString& name, const uint8_t* data, size_t size) {
    const QString path = scratchFolder() + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

SatelliteChanger::Satellites FuzzEnvironment::satellite(uint8_t choice) {
    using Satellites = SatelliteChanger::Satellites;
    constexpr Satellites satellites[] = {Satellites::KELP1, Satellites::KELPP, Satellites::VEX1,
                                         Satellites::UNSET};
    // The remainder maps every byte to one of the four entries: 6 gives index 2, VEX1, and 255
    // gives index 3, UNSET.
    return satellites[choice % std::size(satellites)];
}
