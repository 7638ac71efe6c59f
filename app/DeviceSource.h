#pragma once

#include <QStringList>

// Where the device lists come from: the system's audio inputs and serial
// ports, each list in the system's own order.
class DeviceSource {
public:
    virtual ~DeviceSource() = default;

    virtual QStringList audioInputNames() const = 0;
    virtual QStringList serialPortNames() const = 0;
};
