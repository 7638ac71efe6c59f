/*
 * Runs a receiving station without a window. It checks the command line and certificates first,
 * then has the wiring create the application's objects and gives a StationRun the registry that
 * holds them. The end of a recording and the termination signals are both passed to that run,
 * whose finished signal ends the event loop and supplies the exit status.
 */
#include "ObjectRegistry.h"
#include "RecordingSource.h"
#include "StationOptions.h"
#include "StationRun.h"
#include "TerminationSignals.h"

#include "app/Logger.h"
#include "app/MessageHandler.h"
#include "app/startup/CommandLine.h"
#include "app/startup/MetaTypes.h"
#include "app/startup/ObjectWiring.h"
#include "app/startup/WorkingFolders.h"
#include "frontends/sources/RtlTcpSource.h"

#include <QGuiApplication>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace {

// Exit status for a rejected command line or certificate file. A run itself ends with 0, or with 1
// after a device failure.
constexpr int kBadInput = 2;

// The SDR front-end's source; none gives the dongles through librtlsdr. A
// recording is kept at hand to tell the run its end.
std::unique_ptr<SampleSource> sdrSource(const StationOptions& options, RecordingSource*& recording) {
    // A server takes precedence over a recording if both are given.
    if (!options.rtlTcpHost.isEmpty()) {
        RtlTcpSourceSettings settings;
        settings.host = options.rtlTcpHost;
        settings.port = options.rtlTcpPort;
        return std::make_unique<RtlTcpSource>(settings);
    }
    if (!options.iqPath.isEmpty()) {
        // At the recording's own rate, as a dongle would deliver it.
        auto source =
            std::make_unique<RecordingSource>(IqFileSourceSettings{options.iqPath.toStdString(), true});
        // A borrowed pointer: ownership leaves with the returned source.
        recording = source.get();
        return source;
    }
    return nullptr;
}

// The uploader takes the default TLS settings when the wiring makes it.
bool trustAuthorities(const QString& path) {
    // An unreadable file and one without a PEM certificate both give an empty list.
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(path, QSsl::Pem);
    if (authorities.isEmpty())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // No display is needed: the wiring's few interface objects (the packet
    // table's clipboard, the fonts) work on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable has to be set by now.
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    StationOptions options;
    QString error;
    if (!StationOptions::parse(application.arguments(), options, error)) {
        err << "tidewatch-station: " << error << "\n(see --help)\n";
        return kBadInput;
    }
    if (options.help) {
        out << StationOptions::helpText();
        return 0;
    }

    if (!options.uploadCaFile.isEmpty() && !trustAuthorities(options.uploadCaFile)) {
        err << "tidewatch-station: no certificate in " << options.uploadCaFile << '\n';
        return kBadInput;
    }

    const WorkingFolders folders = WorkingFolders::create();
    Logger::instance().setFolder(folders.logs);
    installMessageHandler();
    QCoreApplication::setOrganizationName(QStringLiteral("KELP-1 Team"));
    QCoreApplication::setApplicationName(QStringLiteral("TIDEWATCH"));

    ObjectWiring wiring(folders, CommandLine{});
    wiring.createFirstStage();
    registerMetaTypes();
    ObjectRegistry objects;
    RecordingSource* recording = nullptr;
    // sdrSource() fills `recording` while the arguments are evaluated; it stays null for other
    // sources.
    wiring.createSecondStage(objects, sdrSource(options, recording));

    StationRun run(options, objects, out);
    if (recording != nullptr)
        recording->setEndHandler(
            [&run] { QMetaObject::invokeMethod(&run, &StationRun::recordingEnded, Qt::QueuedConnection); });
    TerminationSignals termination;
    if (!termination.isInstalled())
        qWarning("Station: SIGINT and SIGTERM cannot be caught; they end the run without its teardown");
    // A second signal during the teardown changes nothing, as finish() acts once.
    QObject::connect(&termination, &TerminationSignals::received, &run, [&run](int signalNumber) {
        qInfo("Station: signal %d received", signalNumber);
        run.finish(0);
    });
    QObject::connect(&run, &StationRun::finished, &application, &QCoreApplication::exit);
    // Starts from within the event loop, because QCoreApplication::exit() has no effect before
    // exec().
    QTimer::singleShot(0, &run, &StationRun::start);
    return application.exec();
}
