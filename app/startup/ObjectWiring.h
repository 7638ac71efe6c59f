#pragma once

#include "app/startup/CommandLine.h"
#include "app/startup/WorkingFolders.h"

#include <QObject>

#include <memory>
#include <vector>

class AudioInDemodulatorThread;
class AudioSampler;
class CommandTracker;
class DeviceChangeWatcher;
class DeviceDiscovery;
class GNDConnection;
class KELPRadio;
class Radio;
class Rotator;
class PacketDecoder;
class PacketTableModel;
class PredicterController;
class ObjectPublisher;
class QQmlEngine;
class QThread;
class SatelliteChanger;
class SampleSource;
class SDRThread;
class SettingsHolder;
class SettingsProxy;
class SpectrumReceiver;
class UploadController;
namespace k1obc {
class PacketHelper;
}

// Creates every long-lived object of the program once, connects them and
// publishes them (to the interface in the program). Objects are destroyed in the reverse order
// of their creation.
class ObjectWiring {
public:
    ObjectWiring(const WorkingFolders& folders, const CommandLine& commandLine);
    ~ObjectWiring();
    ObjectWiring(const ObjectWiring&) = delete;
    ObjectWiring& operator=(const ObjectWiring&) = delete;

    // The device lists with their watcher; then, needing the settings identity,
    // settings values, settings store and satellite selection.
    void createFirstStage();
    // Registrations of the subsystems' types for the interface.
    static void registerTypes();
    // Every other object, with its connections, published to the interface's
    // root context.
    void createSecondStage(QQmlEngine& engine);
    // The same, published to any publisher; the SDR front-end reads from the
    // given source (a dongle through librtlsdr when none is given).
    void createSecondStage(ObjectPublisher& publisher, std::unique_ptr<SampleSource> sdrSource = nullptr);
    // Connections that need the loaded interface, found below its root object.
    void connectInterface(QObject* root);

private:
    void createDecoder();
    void createTracking();
    void createUpload();
    void createStationControl(ObjectPublisher& publisher);
    void createGroundLink();
    void createSoundCard();

    WorkingFolders m_folders;
    CommandLine m_commandLine;
    // Members are destroyed in reverse order: the SDR front-end and tracking
    // first, then the decoder's thread, which deletes the decoder as it ends.
    std::unique_ptr<DeviceDiscovery> m_deviceDiscovery;
    std::unique_ptr<DeviceChangeWatcher> m_deviceWatcher;
    std::unique_ptr<SettingsHolder> m_settingsHolder;
    std::unique_ptr<SettingsProxy> m_settingsProxy;
    std::unique_ptr<SatelliteChanger> m_satelliteChanger;
    // Owned by the application, as the interface's packet factory and table.
    k1obc::PacketHelper* m_packetHelper = nullptr;
    PacketTableModel* m_packetTable = nullptr;
    std::unique_ptr<QThread> m_decoderThread;
    std::unique_ptr<SpectrumReceiver> m_spectrumReceiver;
    PacketDecoder* m_packetDecoder = nullptr;
    std::unique_ptr<PredicterController> m_predicter;
    std::unique_ptr<SDRThread> m_sdrThread;
    std::unique_ptr<UploadController> m_uploader;
    // The five CAT radios, then the Hamlib rig, each with its context name.
    std::vector<std::unique_ptr<Radio>> m_radios;
    std::unique_ptr<KELPRadio> m_kelpRadio;
    std::unique_ptr<Rotator> m_rotator;
    std::unique_ptr<Rotator> m_hamlibRotator;
    std::unique_ptr<GNDConnection> m_gndConnection;
    std::unique_ptr<CommandTracker> m_commandTracker;
    std::unique_ptr<AudioSampler> m_audioSampler;
    std::unique_ptr<AudioInDemodulatorThread> m_audioDemodulator;
};
