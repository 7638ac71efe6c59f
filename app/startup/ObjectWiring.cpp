/*
 * Builds the program's object graph in two stages and ties it together with Qt signals. The first
 * stage makes the device lists, settings and satellite selection; the second makes the decoder,
 * then tracking, then the objects that take raw pointers to those two, publishing them by name
 * along the way. The SDR, sound card and ground link all share the one decoder, which runs in its
 * own thread and signals the table, uploader and command tracker. connectInterface comes last,
 * once the interface is loaded.
 */
#include "app/startup/ObjectWiring.h"

#include "app/startup/ContextPublisher.h"

#include "app/DeviceChangeWatcher.h"
#include "app/DeviceDiscovery.h"
#include "app/Logger.h"
#include "app/MessageProxy.h"
#include "app/SatelliteChanger.h"
#include "app/SettingsHolder.h"
#include "app/SettingsProxy.h"
#include "decoding/PacketDecoder.h"
#include "decoding/PacketTableModel.h"
#include "decoding/SpectrumReceiver.h"
#include "frontends/SDRThread.h"
#include "frontends/KELPRadio.h"
#include "frontends/Spectogram.h"
#include "frontends/audio/AudioInDemodulatorThread.h"
#include "frontends/audio/AudioSampler.h"
#include "frontends/sources/SampleSource.h"
#include "gnd/CommandTracker.h"
#include "gnd/GNDConnection.h"
#include "obc-packet-helpers/PacketHelper.h"
#include "obc-packet-helpers/registerObcTypes.h"
#include "tracking/PredicterController.h"
#include "tracking/station/FT817Radio.h"
#include "tracking/station/FT847Radio.h"
#include "tracking/station/FT991Radio.h"
#include "tracking/station/G5500Rotator.h"
#include "tracking/station/HamlibRadio.h"
#include "tracking/station/HamlibRotator.h"
#include "tracking/station/ICOMRadio.h"
#include "tracking/station/TS2000Radio.h"
#include "upload/UploadController.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QThread>

ObjectWiring::ObjectWiring(const WorkingFolders& folders, const CommandLine& commandLine)
    : m_folders(folders), m_commandLine(commandLine) {}

// Objects that were given raw pointers to the decoder or the predicter go first, then the
// predicter, and the decoder's thread last. m_spectrumReceiver is not reset here: the decoder was
// given a pointer to it, so it stays until the thread has ended and the members are destroyed.
ObjectWiring::~ObjectWiring() {
    m_audioDemodulator.reset();
    m_audioSampler.reset();
    m_commandTracker.reset();
    m_gndConnection.reset();
    m_hamlibRotator.reset();
    m_rotator.reset();
    m_kelpRadio.reset();
    // Removing from the back destroys the radios in reverse order of creation, which clear() does
    // not promise.
    while (!m_radios.empty())
        m_radios.pop_back();
    m_uploader.reset();
    m_sdrThread.reset();
    m_predicter.reset();
    // Null when the second stage never ran. quit() ends the event loop, finished then triggers the
    // decoder's deferred deletion, and wait() blocks until that is over; destroying a QThread that
    // still runs would abort the program.
    if (m_decoderThread) {
        m_decoderThread->quit();
        m_decoderThread->wait();
    }
}

// Must run before either createSecondStage, which uses these objects. The watcher and the proxy
// receive raw pointers, so the object each one refers to is made just before it.
void ObjectWiring::createFirstStage() {
    m_deviceDiscovery = std::make_unique<DeviceDiscovery>();
    m_deviceWatcher = std::make_unique<DeviceChangeWatcher>(m_deviceDiscovery.get());
    m_settingsHolder = std::make_unique<SettingsHolder>();
    m_settingsProxy = std::make_unique<SettingsProxy>(m_settingsHolder.get());
    m_satelliteChanger = std::make_unique<SatelliteChanger>();
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newFilePrefix, &Logger::instance(),
                     &Logger::changePrefix);
}

void ObjectWiring::registerTypes() {
    k1obc::registerObcTypes();
    Spectogram::registerQmlType();
}

// The publisher lives only for this call; the other overload uses it without keeping it, and the
// properties stay in the engine's root context.
void ObjectWiring::createSecondStage(QQmlEngine& engine) {
    ContextPublisher publisher(engine.rootContext());
    createSecondStage(publisher);
}

// The order follows the raw pointers handed out. createDecoder must precede the SDR thread,
// upload, station control, ground link and sound card, and createTracking must precede the SDR
// thread and station control; called later, they would leave those users with null pointers.
void ObjectWiring::createSecondStage(ObjectPublisher& publisher, std::unique_ptr<SampleSource> sdrSource) {
    // The application is the parent, so it must exist by now. In runTidewatch it outlives the
    // wiring, which keeps the packet table, parented in the same way, valid while the decoder's
    // thread is being stopped.
    m_packetHelper = new k1obc::PacketHelper(QCoreApplication::instance());
    publisher.publish(QStringLiteral("Packet"), m_packetHelper);
    publisher.publish(QStringLiteral("satelliteChanger"), m_satelliteChanger.get());
    // A nonzero integer selects the QVariant overload; a literal 0 would convert to a null QObject
    // pointer and select the other one.
    publisher.publish(QStringLiteral("baseFrequency"), 437345000);
    publisher.publish(QStringLiteral("uplinkEnabled"), GNDConnection::uplinkEnabled);
    publisher.publish(QStringLiteral("logger"), &Logger::instance());
    publisher.publish(QStringLiteral("settingsHolder"), m_settingsHolder.get());
    publisher.publish(QStringLiteral("settingsHandler"), m_settingsProxy.get());
    publisher.publish(QStringLiteral("gndIp"), m_commandLine.gndIp);
    publisher.publish(QStringLiteral("gndPort"), m_commandLine.gndPort);

    m_packetTable = new PacketTableModel(QGuiApplication::clipboard(), QCoreApplication::instance());
    publisher.publish(QStringLiteral("packetTableModel"), m_packetTable);
    createDecoder();
    publisher.publish(QStringLiteral("packetDecoder"), m_packetDecoder);

    createTracking();
    publisher.publish(QStringLiteral("predicterController"), m_predicter.get());

    m_sdrThread = std::make_unique<SDRThread>(m_packetDecoder, m_predicter.get(), std::move(sdrSource));
    m_sdrThread->start();
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newSDRConfiguration, m_sdrThread.get(),
                     &SDRThread::newBaseFrequenciesSlot);
    publisher.publish(QStringLiteral("sdrThread"), m_sdrThread.get());

    publisher.publish(QStringLiteral("messageProxy"), &MessageProxy::instance());
    createUpload();
    publisher.publish(QStringLiteral("uploader"), m_uploader.get());
    publisher.publish(QStringLiteral("deviceDiscovery"), m_deviceDiscovery.get());
    createStationControl(publisher);
    createGroundLink();
    publisher.publish(QStringLiteral("gndConnection"), m_gndConnection.get());
    // The tracker hears both ends of a command: the ground link reports the sending and the
    // decoder the acknowledgement. It therefore comes after both.
    m_commandTracker = std::make_unique<CommandTracker>();
    QObject::connect(m_gndConnection.get(), &GNDConnection::newCommandSent, m_commandTracker.get(),
                     &CommandTracker::newCommandSent);
    QObject::connect(m_packetDecoder, &PacketDecoder::newCommandAcknowledged, m_commandTracker.get(),
                     &CommandTracker::newCommandAcknowledged);
    publisher.publish(QStringLiteral("commandTracker"), m_commandTracker.get());
    publisher.publish(QStringLiteral("defaultMonotypeFontFamily"),
                      QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    createSoundCard();
    publisher.publish(QStringLiteral("audioSampler"), m_audioSampler.get());
    // Started only now, when createSoundCard has already connected its input.
    m_audioDemodulator->start();
    // Beyond the interface's own names: the Hamlib daemons' rig and rotator.
    publisher.publish(QStringLiteral("hamlibRadio"), m_radios.back().get());
    publisher.publish(QStringLiteral("hamlibRotator"), m_hamlibRotator.get());
}

// The packet path: decoder in a thread of its own, announcing to the table
// and the spectrum receiver in the GUI thread.
void ObjectWiring::createDecoder() {
    m_decoderThread = std::make_unique<QThread>();
    m_spectrumReceiver = std::make_unique<SpectrumReceiver>(m_folders.downloads);
    m_packetDecoder = new PacketDecoder(m_folders.logs, QStringLiteral("packets.txt"), m_folders.downloads,
                                        m_spectrumReceiver.get());
    // From here on the decoder's slots run in its own thread. Signals from the GUI thread reach
    // them through queued connections, so their argument types must be known to Qt's meta-type
    // system.
    m_packetDecoder->moveToThread(m_decoderThread.get());
    // Deleted in its own thread as that ends, so its timers stop where they live.
    QObject::connect(m_decoderThread.get(), &QThread::finished, m_packetDecoder, &QObject::deleteLater);
    // The plain QThread runs an event loop, on which both the queued slots and the destructor's
    // quit() depend.
    m_decoderThread->start();

    QObject::connect(m_packetDecoder, &PacketDecoder::newPacket, m_packetTable, &PacketTableModel::newPacket);
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newFilePrefix, m_packetDecoder,
                     &PacketDecoder::changePrefix);
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newSatellite, m_packetDecoder,
                     &PacketDecoder::changeSatellite);
    QObject::connect(m_packetDecoder, &PacketDecoder::newSpectrumPacket, m_spectrumReceiver.get(),
                     &SpectrumReceiver::newSpectrumPacket);
    QObject::connect(m_packetDecoder, &PacketDecoder::timeOutSpectrumReception, m_spectrumReceiver.get(),
                     &SpectrumReceiver::timeOut);
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newFilePrefix, m_spectrumReceiver.get(),
                     &SpectrumReceiver::changePrefix);
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newSpectrumTitle, m_spectrumReceiver.get(),
                     &SpectrumReceiver::changeSatelliteName);
}

// Tracking follows the catalogue number of the settings.
void ObjectWiring::createTracking() {
    // The number is read at this moment, so the settings values of the first stage must already
    // exist.
    m_predicter = std::make_unique<PredicterController>(m_folders.tle, long(m_settingsHolder->tsi));
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newBaseFrequency, m_predicter.get(),
                     &PredicterController::newBaseFrequency);
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newFilePrefix, m_predicter.get(),
                     &PredicterController::changePrefix);
}

// The collection server's address is a setting of the deployment.
void ObjectWiring::createUpload() {
    UploadConfig config;
    // An absent key gives the default address, while a key stored as empty text gives an empty
    // URL.
    config.baseUrl = QUrl(QSettings().value(QLatin1String(UploadConfig::kBaseUrlKey),
                                            QLatin1String(UploadConfig::kDefaultBaseUrl))
                              .toString());
    config.pendingFolder = m_folders.pendingUploads;
    m_uploader = std::make_unique<UploadController>(config);
    QObject::connect(m_packetDecoder, &PacketDecoder::newPacketMinimal, m_uploader.get(),
                     &UploadController::newPacket);
}

// Radios follow the satellite's base frequency; the serial receiver and the
// rotator make their own connections to the decoder and the tracker.
void ObjectWiring::createStationControl(ObjectPublisher& publisher) {
    PredicterController* predicter = m_predicter.get();
    m_radios.push_back(std::make_unique<FT817Radio>(predicter));
    m_radios.push_back(std::make_unique<FT847Radio>(predicter));
    m_radios.push_back(std::make_unique<FT991Radio>(predicter));
    m_radios.push_back(std::make_unique<ICOMRadio>(predicter));
    m_radios.push_back(std::make_unique<TS2000Radio>(predicter));
    // Must stay last: createSecondStage publishes m_radios.back() as hamlibRadio.
    m_radios.push_back(std::make_unique<HamlibRadio>(predicter));
    // The interface's names of the CAT radios; the Hamlib rig is published last.
    const char* const names[] = {"ft817", "ft847", "ft991", "icom", "ts2000"};
    // Names are matched by position, so their order must be that of the push_back calls above.
    // With six radios and five names, indices 0 to 4 are connected and published, while index 5,
    // the Hamlib rig, is only connected here.
    for (std::size_t index = 0; index < m_radios.size(); ++index) {
        QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newBaseFrequency, m_radios[index].get(),
                         &Radio::newBaseFrequency);
        if (index < std::size(names))
            publisher.publish(QString::fromLatin1(names[index]), m_radios[index].get());
    }
    // Kept out of m_radios although it takes the same signal, so that the positions and the last
    // element there keep their meaning.
    m_kelpRadio = std::make_unique<KELPRadio>(predicter, m_packetDecoder);
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newBaseFrequency, m_kelpRadio.get(),
                     &Radio::newBaseFrequency);
    publisher.publish(QStringLiteral("kelpradio"), m_kelpRadio.get());
    m_rotator = std::make_unique<G5500Rotator>(predicter);
    publisher.publish(QStringLiteral("g5500"), m_rotator.get());
    m_hamlibRotator = std::make_unique<HamlibRotator>(predicter);
}

// Frames from the ground-station server go to the decoder; its rate and
// length announcements and command windows go back to the server.
void ObjectWiring::createGroundLink() {
    m_gndConnection = std::make_unique<GNDConnection>();
    GNDConnection* link = m_gndConnection.get();
    // The sender and the decoder live in different threads, so each frame is queued and the
    // decoder takes them in the order they were emitted.
    QObject::connect(link, &GNDConnection::decodablePacket, m_packetDecoder,
                     &PacketDecoder::decodablePacketReceivedWithRssi);
    QObject::connect(m_packetDecoder, &PacketDecoder::sendCommands, link, &GNDConnection::startSendingCommands);
    QObject::connect(m_packetDecoder, &PacketDecoder::newCommandIdSignal, link, &GNDConnection::newCommandIdSlot);
    QObject::connect(m_packetDecoder, &PacketDecoder::newPacketLength, link, &GNDConnection::setPacketLength);
    QObject::connect(m_packetDecoder, &PacketDecoder::newDataRate, link, &GNDConnection::setDatarate);
    QObject::connect(m_satelliteChanger.get(), &SatelliteChanger::newSatellite, link, &GNDConnection::changeSatellite);
}

// A receiver's audio: each block to the 1250 bit/s demodulator in its own
// thread (and, once the interface is loaded, to the waterfall).
void ObjectWiring::createSoundCard() {
    m_audioSampler = std::make_unique<AudioSampler>();
    m_audioDemodulator = std::make_unique<AudioInDemodulatorThread>(m_packetDecoder);
    QObject::connect(m_audioSampler.get(), &AudioSampler::audioSamplesReadyFor1250, m_audioDemodulator.get(),
                     &AudioInDemodulatorThread::demodulate);
}

// Needs the second stage's sampler and SDR thread. The search covers all descendants and matches
// both the objectName and the C++ type; a QML id alone is not found. Without a match only the
// spectrogram stays idle and the program carries on.
void ObjectWiring::connectInterface(QObject* root) {
    auto* spectogram = root->findChild<Spectogram*>(QStringLiteral("spectogramObject"));
    if (spectogram == nullptr) {
        qWarning("The interface has no spectogramObject; the spectrogram is not connected to the receivers");
        return;
    }
    QObject::connect(m_audioSampler.get(), &AudioSampler::audioSamples, spectogram,
                     &Spectogram::realSamplesReceived);
    QObject::connect(m_sdrThread.get(), &SDRThread::complexSampleReady, spectogram,
                     &Spectogram::complexSampleReceived);
}
