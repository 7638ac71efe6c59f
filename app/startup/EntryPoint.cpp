#include "app/startup/EntryPoint.h"

#include "app/Logger.h"
#include "app/MessageHandler.h"
#include "app/startup/CommandLine.h"
#include "app/startup/MetaTypes.h"
#include "app/startup/ObjectWiring.h"
#include "app/startup/WorkingFolders.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QSslSocket>

namespace {

void reportTls() {
    qDebug().noquote() << "The system supports SSL:" << (QSslSocket::supportsSsl() ? "true" : "false");
    qDebug().noquote() << "The system's SSL library version:" << QSslSocket::sslLibraryVersionString();
    qDebug().noquote() << "The SSL library version used at compile time:"
                       << QSslSocket::sslLibraryBuildVersionString();
}

} // namespace

int runTidewatch(int argc, char** argv, const QUrl& interfaceUrl) {
    Q_INIT_RESOURCE(qml);
    const WorkingFolders folders = WorkingFolders::create();

    QApplication application(argc, argv);
    Logger::instance().setFolder(folders.logs);
    installMessageHandler();

    reportTls();
    const CommandLine commandLine = CommandLine::parse(QCoreApplication::arguments());

    QCoreApplication::setOrganizationName(QStringLiteral("KELP-1 Team"));
    QCoreApplication::setApplicationName(QStringLiteral("TIDEWATCH"));

    ObjectWiring wiring(folders, commandLine);
    wiring.createFirstStage();

    registerMetaTypes();
    ObjectWiring::registerTypes();

    QQmlApplicationEngine engine;
    wiring.createSecondStage(engine);

    engine.load(interfaceUrl);
    if (engine.rootObjects().isEmpty()) {
        qWarning("Could not load QML file, quitting. Are you sure you are running a necessary Qt version?");
        return 1;
    }
    wiring.connectInterface(engine);
    return application.exec();
}
