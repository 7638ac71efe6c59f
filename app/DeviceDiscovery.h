#pragma once

#include "app/DeviceSource.h"
#include "app/SystemDeviceSource.h"

#include <QObject>
#include <QStringListModel>

#include <memory>

// The audio inputs and serial ports the interface offers. A row of the audio
// list is the device index the sound card front-end takes, both following
// the system's list.
class DeviceDiscovery : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringListModel* audioDevices READ audioDevices NOTIFY audioDevicesChanged)
    Q_PROPERTY(QStringListModel* serialPorts READ serialPorts NOTIFY serialPortsChanged)
    Q_PROPERTY(int audioDeviceCount READ audioDeviceCount NOTIFY audioDeviceCountChanged)
    Q_PROPERTY(int serialPortCount READ serialPortCount NOTIFY serialPortCountChanged)

public:
    // Fills both lists, audio first.
    explicit DeviceDiscovery(std::unique_ptr<DeviceSource> source = std::make_unique<SystemDeviceSource>(),
                             QObject* parent = nullptr);

    QStringListModel* audioDevices() { return &m_audioDevices; }
    QStringListModel* serialPorts() { return &m_serialPorts; }
    int audioDeviceCount() const { return m_audioDevices.rowCount(); }
    int serialPortCount() const { return m_serialPorts.rowCount(); }

public slots:
    void updateAudioDevices();
    void updateSerialPorts();

signals:
    void audioDevicesChanged();
    void audioDeviceCountChanged();
    void serialPortsChanged();
    void serialPortCountChanged();

private:
    std::unique_ptr<DeviceSource> m_source;
    QStringListModel m_audioDevices;
    QStringListModel m_serialPorts;
};
