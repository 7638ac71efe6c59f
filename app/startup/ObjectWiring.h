#pragma once

#include "app/startup/CommandLine.h"
#include "app/startup/WorkingFolders.h"

#include <QObject>

#include <memory>

class QQmlApplicationEngine;
class SatelliteChanger;
namespace k1obc {
class PacketHelper;
}

// Creates every long-lived object of the program once, connects them and
// publishes them to the interface. Objects are destroyed in the reverse order
// of their creation.
class ObjectWiring {
public:
    ObjectWiring(const WorkingFolders& folders, const CommandLine& commandLine);
    ~ObjectWiring();
    ObjectWiring(const ObjectWiring&) = delete;
    ObjectWiring& operator=(const ObjectWiring&) = delete;

    // Needs the settings identity: settings values, settings store, satellite selection.
    void createFirstStage();
    // Registrations of the subsystems' types for the interface.
    static void registerTypes();
    // Every other object, with its connections and context properties.
    void createSecondStage(QQmlApplicationEngine& engine);
    // Connections that need the loaded interface.
    void connectInterface(QQmlApplicationEngine& engine);

    SatelliteChanger* satelliteChanger() const { return m_satelliteChanger.get(); }

private:
    WorkingFolders m_folders;
    CommandLine m_commandLine;
    std::unique_ptr<SatelliteChanger> m_satelliteChanger;
    // Owned by the application, as the interface's packet factory.
    k1obc::PacketHelper* m_packetHelper = nullptr;
};
