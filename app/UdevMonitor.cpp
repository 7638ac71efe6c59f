/*
 * Turns udev's announcements into one Qt signal without a thread of its own. The constructor sets
 * up the filters and the socket, the notifier calls readAnnouncements from the event loop, and
 * that empties the socket and emits once per burst. If setup fails there is no notifier, so the
 * signal never comes.
 */
#include "app/UdevMonitor.h"

#include <libudev.h>

UdevMonitor::UdevMonitor(const QStringList& subsystems, QObject* parent) : QObject(parent) {
    m_udev = udev_new();
    if (m_udev != nullptr) {
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    }
    bool ready = m_monitor != nullptr;
    for (const QString& subsystem : subsystems) {
        // The short circuit keeps a null monitor away from libudev.
        ready = ready && udev_monitor_filter_add_match_subsystem_devtype(
                             m_monitor, subsystem.toLatin1().constData(), nullptr) >= 0;
    }
    if (!ready || udev_monitor_enable_receiving(m_monitor) < 0) {
        qWarning("Device changes are not watched: the udev monitor could not be opened. The device "
                 "lists keep what they found at start.");
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &UdevMonitor::readAnnouncements);
}

UdevMonitor::~UdevMonitor() {
    // The notifier goes first because it watches the monitor's descriptor.
    m_notifier.reset();
    udev_monitor_unref(m_monitor);
    udev_unref(m_udev);
}

// The socket does not block: read until it is empty, so that the notifier
// does not fire again for announcements already seen.
void UdevMonitor::readAnnouncements() {
    bool any = false;
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        udev_device_unref(device);
        any = true;
    }
    if (any) {
        emit devicesChanged();
    }
}
