// The station's window under test: the program's own wiring creates every
// object and publishes it to the engine that runs the QML test cases, which
// load "qrc:/main.qml" in a real window.
#include "app/Logger.h"
#include "app/startup/CommandLine.h"
#include "app/startup/MetaTypes.h"
#include "app/startup/ObjectWiring.h"
#include "app/startup/WorkingFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

// What the QML test cases cannot reach through the published objects.
class TestSupport : public QObject {
    Q_OBJECT

public:
    // The engine owns it: each QML test file gets an engine of its own.
    explicit TestSupport(QQmlEngine* engine) : QObject(engine), m_engine(engine) {}

    // A dongle in the SDR front-end's device list, as if one were plugged in.
    Q_INVOKABLE void setSdrDevices(const QStringList& names) {
        QObject* sdr = m_engine->rootContext()->contextProperty(QStringLiteral("sdrThread")).value<QObject*>();
        sdr->property("sdrDevices").value<QStringListModel*>()->setStringList(names);
    }

    // The daily log file the logger writes now, and its text.
    Q_INVOKABLE QString logFileName() const { return QFileInfo(Logger::instance().currentFileName()).fileName(); }
    Q_INVOKABLE QString logText() const {
        QFile file(Logger::instance().currentFileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QQmlEngine* m_engine;
};

class WindowSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        Q_INIT_RESOURCE(qml);
        Q_INIT_RESOURCE(images);
        // The station's folders and settings live in a folder of the test's own.
        QDir::setCurrent(m_folder.path());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("KELP-1 Team"));
        QCoreApplication::setApplicationName(QStringLiteral("TIDEWATCH-test"));
        m_folders = WorkingFolders::create();
        Logger::instance().setFolder(m_folders.logs);
        m_wiring = std::make_unique<ObjectWiring>(m_folders, CommandLine::parse(QCoreApplication::arguments()));
        m_wiring->createFirstStage();
        registerMetaTypes();
        ObjectWiring::registerTypes();
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        m_wiring->createSecondStage(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), new TestSupport(engine));
        engine->rootContext()->setContextProperty(
            QStringLiteral("screenshotFolder"),
            qEnvironmentVariable("TIDEWATCH_SCREENSHOT_DIR", QDir::currentPath()));
    }

    void cleanupTestCase() { m_wiring.reset(); }

private:
    QTemporaryDir m_folder;
    WorkingFolders m_folders;
    std::unique_ptr<ObjectWiring> m_wiring;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_mainwindow, WindowSetup)

#include "tst_mainwindow.moc"
