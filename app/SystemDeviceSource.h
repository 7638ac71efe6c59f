#pragma once

#include "app/DeviceSource.h"

#include <QString>

// The audio inputs Qt Multimedia lists, and the serial ports Qt Serial Port
// finds, by the /dev path the serial code opens, followed by the stable
// /dev/serial/by-id names that point at them: those survive re-plugging and
// do not change with the order in which adapters appear.
class SystemDeviceSource : public DeviceSource {
public:
    QStringList audioInputNames() const override;
    QStringList serialPortNames() const override;

    // The device paths, then every link in byIdFolder that resolves to one of
    // them, in the order of the devices and by name for the same device.
    static QStringList withStableNames(const QStringList& devicePaths, const QString& byIdFolder);
};
