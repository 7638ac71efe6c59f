/*
 * Turns bursts of udev announcements into single refreshes: each announcement restarts a one-shot
 * timer, and its timeout has DeviceDiscovery reread both lists.
 */
#include "app/DeviceChangeWatcher.h"

#include "app/DeviceDiscovery.h"

namespace {

constexpr int kSettlingMs = 600;

QStringList watchedSubsystems() {
    return {QStringLiteral("tty"), QStringLiteral("sound")};
}

} // namespace

DeviceChangeWatcher::DeviceChangeWatcher(DeviceDiscovery* discovery, QObject* parent)
    : QObject(parent), m_discovery(discovery), m_monitor(watchedSubsystems()) {
    m_settling.setSingleShot(true);
    m_settling.setTimerType(Qt::PreciseTimer);
    m_settling.setInterval(kSettlingMs);
    connect(&m_settling, &QTimer::timeout, this, &DeviceChangeWatcher::refresh);
    connect(&m_monitor, &UdevMonitor::devicesChanged, this, &DeviceChangeWatcher::devicesChanged);
}

void DeviceChangeWatcher::devicesChanged() {
    // Starting a running QTimer restarts it: announcements at 0, 200 and 500 ms give one refresh,
    // at about 1100 ms.
    m_settling.start();
}

void DeviceChangeWatcher::refresh() {
    m_discovery->updateAudioDevices();
    m_discovery->updateSerialPorts();
}
