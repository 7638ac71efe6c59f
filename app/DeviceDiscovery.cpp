/*
 * Copies the source's device names into two string list models, once at construction and again at
 * each update call.
 */
#include "app/DeviceDiscovery.h"

DeviceDiscovery::DeviceDiscovery(std::unique_ptr<DeviceSource> source, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_audioDevices(this), m_serialPorts(this) {
    updateAudioDevices();
    updateSerialPorts();
}

void DeviceDiscovery::updateAudioDevices() {
    qInfo("Updating audio devices");
    m_audioDevices.setStringList(m_source->audioInputNames());
    // Emitted after the model is filled, so a slot that reads the count gets the new one.
    emit audioDeviceCountChanged();
}

void DeviceDiscovery::updateSerialPorts() {
    qInfo("Updating serial ports");
    m_serialPorts.setStringList(m_source->serialPortNames());
    emit serialPortCountChanged();
}
