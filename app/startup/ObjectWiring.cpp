#include "app/startup/ObjectWiring.h"

#include "app/Logger.h"
#include "app/MessageProxy.h"
#include "app/SatelliteChanger.h"
#include "frontends/Spectogram.h"
#include "obc-packet-helpers/PacketHelper.h"
#include "obc-packet-helpers/registerObcTypes.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQmlContext>

ObjectWiring::ObjectWiring(const WorkingFolders& folders, const CommandLine& commandLine)
    : m_folders(folders), m_commandLine(commandLine) {}

ObjectWiring::~ObjectWiring() = default;

void ObjectWiring::createFirstStage() {
    m_satelliteChanger = std::make_unique<SatelliteChanger>();
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newFilePrefix, &Logger::instance(),
                     &Logger::changePrefix);
}

void ObjectWiring::registerTypes() {
    k1obc::registerObcTypes();
    Spectogram::registerQmlType();
}

void ObjectWiring::createSecondStage(QQmlApplicationEngine& engine) {
    QQmlContext* context = engine.rootContext();
    m_packetHelper = new k1obc::PacketHelper(QCoreApplication::instance());
    context->setContextProperty(QStringLiteral("Packet"), m_packetHelper);
    context->setContextProperty(QStringLiteral("satelliteChanger"), m_satelliteChanger.get());
    context->setContextProperty(QStringLiteral("baseFrequency"), 437345000);
    context->setContextProperty(QStringLiteral("uplinkEnabled"), false);
    context->setContextProperty(QStringLiteral("logger"), &Logger::instance());
    context->setContextProperty(QStringLiteral("gndIp"), m_commandLine.gndIp);
    context->setContextProperty(QStringLiteral("gndPort"), m_commandLine.gndPort);
    context->setContextProperty(QStringLiteral("messageProxy"), &MessageProxy::instance());
    context->setContextProperty(QStringLiteral("defaultMonotypeFontFamily"),
                                QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

void ObjectWiring::connectInterface(QQmlApplicationEngine&) {}
