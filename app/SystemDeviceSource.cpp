/*
 * Asks Qt for the audio inputs and serial ports present at the moment of each call and returns
 * their names; nothing is kept between calls. Serial paths also pass through withStableNames,
 * which appends every alias that leads to the same device.
 */
#include "app/SystemDeviceSource.h"

#include <QAudioDeviceInfo>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

const char* const kStableSerialNames = "/dev/serial/by-id";

} // namespace

QStringList SystemDeviceSource::audioInputNames() const {
    QStringList names;
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput)) {
        names << device.deviceName();
    }
    return names;
}

QStringList SystemDeviceSource::serialPortNames() const {
    QStringList paths;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        paths << port.systemLocation();
    }
    return withStableNames(paths, QString::fromLatin1(kStableSerialNames));
}

QStringList SystemDeviceSource::withStableNames(const QStringList& devicePaths, const QString& byIdFolder) {
    const QFileInfoList links =
        QDir(byIdFolder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QStringList names = devicePaths;
    for (const QString& path : devicePaths) {
        const QString device = QFileInfo(path).canonicalFilePath();
        for (const QFileInfo& link : links) {
            // Both sides are resolved first, so a relative link to ../../ttyUSB0 matches
            // /dev/ttyUSB0. A path that does not exist resolves to an empty string, which would
            // otherwise equal that of a dangling link.
            if (!device.isEmpty() && link.canonicalFilePath() == device) {
                names << link.absoluteFilePath();
            }
        }
    }
    return names;
}
