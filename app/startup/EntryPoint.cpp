/*
 * Runs the program from start to exit code. Folders and logging come first so that later steps can
 * report, then the objects are created in two stages around the type registrations. The interface
 * is loaded only after every object is published, and its root object is then connected to the
 * receivers before the event loop starts.
 */
#include "app/startup/EntryPoint.h"

#include "app/Logger.h"
#include "app/MessageHandler.h"
#include "app/startup/CommandLine.h"
#include "app/startup/MetaTypes.h"
#include "app/startup/ObjectWiring.h"
#include "app/startup/WorkingFolders.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSslSocket>

namespace {

void reportTls() {
    qDebug().noquote() << "The system supports SSL:" << (QSslSocket::supportsSsl() ? "true" : "false");
    qDebug().noquote() << "The system's SSL library version:" << QSslSocket::sslLibraryVersionString();
    qDebug().noquote() << "The SSL library version used at compile time:"
                       << QSslSocket::sslLibraryBuildVersionString();
}

// Qt Quick draws with OpenGL by default and ends the program when no context
// can be made (a remote session, a virtual machine without 3D, the offscreen
// platform); the software renderer draws the same window without it.
void chooseSceneGraphBackend() {
    QOpenGLContext probe;
    if (probe.create()) {
        return;
    }
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    qInfo("OpenGL is not available: the interface is drawn with Qt Quick's software renderer.");
}

} // namespace

int runTidewatch(int argc, char** argv, const QUrl& interfaceUrl) {
    Q_INIT_RESOURCE(qml);
    Q_INIT_RESOURCE(images);
    const WorkingFolders folders = WorkingFolders::create();

    QApplication application(argc, argv);
    Logger::instance().setFolder(folders.logs);
    installMessageHandler();

    reportTls();
    // The probe needs the application object, and the backend can only be chosen before the first
    // Qt Quick window exists.
    chooseSceneGraphBackend();
    const CommandLine commandLine = CommandLine::parse(QCoreApplication::arguments());

    // Both names must be set before the wiring runs, because a default-constructed QSettings finds
    // its store by them.
    QCoreApplication::setOrganizationName(QStringLiteral("KELP-1 Team"));
    QCoreApplication::setApplicationName(QStringLiteral("TIDEWATCH"));

    ObjectWiring wiring(folders, commandLine);
    wiring.createFirstStage();

    registerMetaTypes();
    ObjectWiring::registerTypes();

    // Declared after the wiring, so it is destroyed first and the interface is gone before the
    // objects it refers to.
    QQmlApplicationEngine engine;
    wiring.createSecondStage(engine);

    engine.load(interfaceUrl);
    if (engine.rootObjects().isEmpty()) {
        qWarning("Could not load QML file, quitting. Are you sure you are running a necessary Qt version?");
        return 1;
    }
    wiring.connectInterface(engine.rootObjects().first());
    return application.exec();
}
