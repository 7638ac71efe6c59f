#pragma once

#include "StationOptions.h"

#include <QObject>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <vector>

class ObjectRegistry;
class PacketDecoder;
class SettingsHolder;

// One unattended run: starts the devices the options name through the
// wiring's objects, as the window's switches start them, prints each decoded
// packet as a JSON line and ends when asked, when the duration is up or when
// a device fails (unless failed devices are to be retried).
class StationRun : public QObject {
    Q_OBJECT

public:
    StationRun(const StationOptions& options, const ObjectRegistry& objects, QTextStream& out,
               QObject* parent = nullptr);

    void start();
    // Stops the devices, lets the decoder finish the frames it has been
    // given, then announces the end with this exit status.
    void finish(int exitCode);
    // A recording played as the SDR's source has been read to its end.
    void recordingEnded();

    static constexpr int kRetryIntervalMs = 30000;
    static constexpr int kConnectTimeoutMs = 10000;
    // The rotator parks, then closes its port a second later.
    static constexpr int kParkingMs = 1500;

signals:
    void finished(int exitCode);

private:
    struct Device {
        QString name;
        std::function<void()> start;
        std::function<void()> stop;
        bool retryPending = false;
    };

    void addDevices();
    void addSdr();
    void addGroundLink();
    void addAudio();
    void addRadio(const QString& name, const QString& objectName, const QString& port,
                  const QString& offsets);
    void addRotator();
    void addTracking();
    void addUpload();
    void printPackets();
    void failed(const QString& name);
    void drainDecoder(int exitCode);
    int satelliteIndex() const;

    StationOptions m_options;
    const ObjectRegistry& m_objects;
    QTextStream& m_out;
    SettingsHolder* m_settings;
    PacketDecoder* m_decoder;
    std::vector<Device> m_devices;
    QTimer m_gndConnectTimer;
    bool m_finishing = false;
};
