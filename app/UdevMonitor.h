#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>

#include <memory>

struct udev;
struct udev_monitor;

// Devices of the given kernel subsystems appearing, going or changing, as
// udev announces them once it has set them up. The announcements are read in
// the thread the monitor lives in, whenever its socket has some.
class UdevMonitor : public QObject {
    Q_OBJECT

public:
    explicit UdevMonitor(const QStringList& subsystems, QObject* parent = nullptr);
    ~UdevMonitor() override;

signals:
    void devicesChanged();

private:
    void readAnnouncements();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
