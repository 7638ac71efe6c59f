#pragma once

#include "app/UdevMonitor.h"

#include <QObject>
#include <QTimer>

class DeviceDiscovery;

// Refreshes both device lists when sound cards or serial adapters come or go.
// Plugging one device brings a burst of announcements; each restarts a
// 600 ms wait, so the lists are read once, after the burst has settled.
class DeviceChangeWatcher : public QObject {
    Q_OBJECT

public:
    explicit DeviceChangeWatcher(DeviceDiscovery* discovery, QObject* parent = nullptr);

public slots:
    void devicesChanged();

private:
    void refresh();

    DeviceDiscovery* m_discovery;
    QTimer m_settling;
    UdevMonitor m_monitor;
};
