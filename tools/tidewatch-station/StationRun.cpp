/*
 * Runs the station's devices from start to teardown. start() picks the satellite, hooks up packet
 * printing and fills m_devices with a name and start and stop closures for each device the options
 * ask for, then starts them in that order. Trouble reported by a device arrives in failed() under
 * the device's name, which either ends the run or schedules another start. finish() is the common
 * way out: it stops the devices in reverse, waits for a rotator to park, and drainDecoder()
 * announces the exit status once the packets still in flight have been printed.
 */
#include "StationRun.h"

#include "ObjectRegistry.h"
#include "PacketPrinter.h"

#include "app/DeviceDiscovery.h"
#include "app/SatelliteChanger.h"
#include "app/SettingsHolder.h"
#include "decoding/AnnouncedPacket.h"
#include "decoding/PacketDecoder.h"
#include "frontends/SDRThread.h"
#include "frontends/audio/AudioSampler.h"
#include "gnd/GNDConnection.h"
#include "tracking/PredicterController.h"
#include "tracking/station/Radio.h"
#include "tracking/station/Rotator.h"
#include "upload/UploadController.h"

#include <QDebug>
#include <QFile>
#include <QStringListModel>

namespace {

// The interface's names of the radios and rotators of the command line's models.
const QHash<QString, QString> kRadioObjects{{"ft817", "ft817"},   {"ft847", "ft847"},
                                            {"ft991", "ft991"},   {"icom", "icom"},
                                            {"ts2000", "ts2000"}, {"hamlib", "hamlibRadio"}};
// "hamlib" is a model of both kinds, so radios and rotators need separate tables: the same word
// leads to hamlibRadio in one and hamlibRotator in the other.
const QHash<QString, QString> kRotatorObjects{{"g5500", "g5500"}, {"hamlib", "hamlibRotator"}};

// Offsets are stored as one comma-separated text with a value per satellite.
int offsetAt(const QString& text, int index) {
    // A missing or unreadable entry counts as 0. With "0,-1200,300", index 1 gives -1200; with
    // "500" alone, index 2 gives 0.
    return text.split(',').value(index).trimmed().toInt();
}

// Decimal numbers written with either separator, as the store may hold them.
double decimal(const QString& text) {
    // replace() changes the string it is called on, hence the copy. "48,25" and "48.25" both give
    // 48.25, and text that is no number gives 0.
    return QString(text).replace(',', '.').trimmed().toDouble();
}

} // namespace

// The options are copied, but the registry and the text stream are held by reference and have to
// outlive the run. The settings and the decoder are looked up here, so the registry must be filled
// before a run is constructed.
StationRun::StationRun(const StationOptions& options, const ObjectRegistry& objects, QTextStream& out,
                       QObject* parent)
    : QObject(parent), m_options(options), m_objects(objects), m_out(out),
      m_settings(objects.get<SettingsHolder>("settingsHolder")),
      m_decoder(objects.get<PacketDecoder>("packetDecoder")) {
    // Each connection attempt of the ground link gets one deadline; addGroundLink() starts the
    // timer again for the next attempt.
    m_gndConnectTimer.setSingleShot(true);
}

// The index selects the satellite in start() and the entry in the stored offset lists. A stored
// index is forced into 0 to 2, so 7 becomes 2 and -1 becomes 0.
int StationRun::satelliteIndex() const {
    if (!m_options.satellite.isEmpty())
        return StationOptions::kSatellites.indexOf(m_options.satellite);
    return qBound(0, m_settings->msatidx, 2);
}

// The order matters: the satellite is chosen before devices are set up, and the packet printer is
// connected before the first device starts, so that no early packet is missed.
void StationRun::start() {
    auto* satellite = m_objects.get<SatelliteChanger>("satelliteChanger");
    const int index = satelliteIndex();
    if (index == 0)
        satellite->changeToKELP1();
    else if (index == 1)
        satellite->changeToKELPP();
    else
        satellite->changeToVEX1();
    qInfo().noquote() << "Station: working" << satellite->satelliteName();
    printPackets();
    addDevices();
    for (const Device& device : m_devices) {
        qInfo().noquote() << "Station: starting the" << device.name;
        device.start();
    }
    // The time counts from the end of the start loop. A duration of 2.5 s sets a timer of 2500 ms;
    // 0 sets none.
    if (m_options.durationS > 0.0)
        QTimer::singleShot(qRound64(m_options.durationS * 1000.0), this, [this] { finish(0); });
}

// Tracking first, so that the receivers and the radio get its Doppler from
// the start.
void StationRun::addDevices() {
    if (m_options.track)
        addTracking();
    if (m_options.usesSdr())
        addSdr();
    if (!m_options.gndHost.isEmpty())
        addGroundLink();
    if (!m_options.audioDevice.isEmpty())
        addAudio();
    if (!m_options.serialReceiverPort.isEmpty())
        addRadio("serial receiver", "kelpradio", m_options.serialReceiverPort, m_settings->raoffs);
    if (m_options.radio.isSet())
        addRadio("radio", kRadioObjects.value(m_options.radio.model), m_options.radio.port,
                 m_settings->raoffs);
    if (m_options.rotator.isSet())
        addRotator();
    if (m_options.upload)
        addUpload();
}

// The settings are read once, here, and captured by value, so a retry starts the SDR with the same
// gain, correction and Doppler choice as the first attempt.
void StationRun::addSdr() {
    auto* sdr = m_objects.get<SDRThread>("sdrThread");
    const QString name = QStringLiteral("SDR");
    sdr->setOffset(offsetAt(m_settings->sdroffs, satelliteIndex()));
    // sdrIndex is -1 when the samples come from a server or a recording; startReading() then gets
    // index 0.
    const int index = qMax(0, m_options.sdrIndex);
    // The window passes its PPM spin box's value in hundredths.
    const double ppm = m_settings->sdrppm / 100.0;
    // A stored sdrppm of 150 has just become a correction of 1.5 ppm; the gain is passed on as
    // stored.
    const int gain = m_settings->sdrgain;
    const bool doppler = m_options.track;
    m_devices.push_back({name,
                         [sdr, index, ppm, gain, doppler] {
                             // A dongle plugged in since the last attempt counts.
                             sdr->refreshSdrDevices();
                             sdr->startReading(index, ppm, gain, doppler);
                         },
                         [sdr] { sdr->stopReading(); }});
    // Three different signals lead to the same failure. If one fault raises several of them,
    // retryPending in failed() keeps it to a single retry.
    connect(sdr, &SDRThread::cannotConnectToSDRSignal, this, [this, name] { failed(name); });
    connect(sdr, &SDRThread::invalidSdrDeviceIndex, this, [this, name] { failed(name); });
    connect(sdr, &SDRThread::sdrDisconnected, this, [this, name] { failed(name); });
}

// The link reports no failed attempt of its own: one that is not connected
// in time has failed, as has one that loses its server.
void StationRun::addGroundLink() {
    auto* gnd = m_objects.get<GNDConnection>("gndConnection");
    const QString name = QStringLiteral("ground link");
    const QString host = m_options.gndHost;
    const quint16 port = m_options.gndPort;
    m_devices.push_back({name,
                         [this, gnd, host, port] {
                             gnd->connectToServer(host, port);
                             // The deadline runs from each attempt, and starting a running timer
                             // restarts it, so a retry gets the full ten seconds.
                             m_gndConnectTimer.start(kConnectTimeoutMs);
                         },
                         [gnd] { gnd->disconnectFromServer(); }});
    // Remembers between signals whether the link has been up. A change to "not connected" is a
    // failure only after a connection; without the flag, giving up an attempt at the timeout could
    // be reported twice.
    auto connected = std::make_shared<bool>(false);
    connect(gnd, &GNDConnection::isConnectedChanged, this, [this, gnd, name, connected] {
        if (gnd->isConnected()) {
            *connected = true;
            m_gndConnectTimer.stop();
        } else if (*connected) {
            *connected = false;
            failed(name);
        }
    });
    connect(&m_gndConnectTimer, &QTimer::timeout, this, [this, gnd, name] {
        // Drops the attempt still under way before reporting it, so that a retry does not begin on
        // top of it.
        gnd->disconnectFromServer();
        failed(name);
    });
}

void StationRun::addAudio() {
    auto* sampler = m_objects.get<AudioSampler>("audioSampler");
    auto* discovery = m_objects.get<DeviceDiscovery>("deviceDiscovery");
    const QString name = QStringLiteral("sound card");
    const QString device = m_options.audioDevice;
    m_devices.push_back({name,
                         [this, sampler, discovery, name, device] {
                             // The card is looked up by name at each start, because its position
                             // in the list may have changed by the time of a retry. A name that is
                             // not listed gives -1, and the sampler is then not started at all.
                             const int index = discovery->audioDevices()->stringList().indexOf(device);
                             if (index < 0 || !sampler->start(index))
                                 QTimer::singleShot(0, this, [this, name] { failed(name); });
                         },
                         [sampler] { sampler->stop(); }});
}

// Serves both the serial receiver and the transceiver, which share the stored baud rate, offsets
// and rasrto setting. They differ in name and registry object, and the name must be unique among
// the devices because failed() finds the device to restart by it.
void StationRun::addRadio(const QString& name, const QString& objectName, const QString& port,
                          const QString& offsets) {
    auto* radio = m_objects.get<Radio>(objectName);
    const int baudRate = m_settings->rabr;
    const long offsetHz = offsetAt(offsets, satelliteIndex());
    const bool turnOnOff = m_settings->rasrto;
    m_devices.push_back(
        {name,
         [radio, port, baudRate, offsetHz, turnOnOff] { radio->start(port, baudRate, offsetHz, turnOnOff); },
         [radio] { radio->stop(); }});
    connect(radio, &Radio::serialPortErrorSignal, this, [this, name] { failed(name); });
}

void StationRun::addRotator() {
    auto* rotator = m_objects.get<Rotator>(kRotatorObjects.value(m_options.rotator.model));
    const QString name = QStringLiteral("rotator");
    const QString port = m_options.rotator.port;
    const SettingsHolder* s = m_settings;
    // Unlike the SDR's values, these are read through the settings pointer when the closure runs,
    // so a retry uses whatever the settings hold at that moment.
    m_devices.push_back({name,
                         [rotator, port, s] {
                             rotator->start(port, s->robr, uint(s->ropaz), uint(s->ropelev), s->roazsp,
                                            s->rocde, s->rosp);
                         },
                         [rotator] { rotator->stop(); }});
    connect(rotator, &Rotator::serialPortErrorSignal, this, [this, name] { failed(name); });
}

// The station position of the settings: latitude north, longitude west positive.
void StationRun::addTracking() {
    auto* predicter = m_objects.get<PredicterController>("predicterController");
    const QString name = QStringLiteral("tracking");
    const double latitude = decimal(m_settings->tsla);
    const double longitude = decimal(m_settings->tslo);
    const int altitude = m_settings->tse;
    m_devices.push_back({name,
                         [predicter, latitude, longitude, altitude, manual = m_options.manualElements] {
                             // No host: the tracker reads the manual file.
                             if (manual)
                                 predicter->changeElementHost(QString());
                             // The element host and the station position are handed over before
                             // updateTLE() is called, so the update begins with both in place.
                             predicter->changeStation(latitude, longitude, altitude);
                             predicter->updateTLE();
                         },
                         [predicter] { predicter->stopTracking(); }});
    connect(predicter, &PredicterController::tleErrorSignal, this, [this, name] { failed(name); });
    // A decayed satellite or one that never rises is only logged: neither goes through failed(),
    // so the run goes on and nothing is retried.
    connect(predicter, &PredicterController::decayedSignal, this,
            [] { qWarning("Station: the satellite has decayed"); });
    connect(predicter, &PredicterController::neverVisibleSignal, this,
            [] { qWarning("Station: the satellite never rises above this station's horizon"); });
}

// Logs in with the stored account and uploads once the threshold of packets
// waits. The password file is read at each attempt, so a corrected file is
// picked up by the retry.
void StationRun::addUpload() {
    auto* uploader = m_objects.get<UploadController>("uploader");
    const QString name = QStringLiteral("upload");
    const QString user = m_settings->uu;
    const QString storedPassword = m_settings->up;
    const QString passwordFile = m_options.uploadPasswordFile;
    const int threshold = m_settings->uauf;
    m_devices.push_back({name,
                         [this, uploader, name, user, storedPassword, passwordFile] {
                             QString password = storedPassword;
                             if (!passwordFile.isEmpty()) {
                                 QFile file(passwordFile);
                                 if (!file.open(QIODevice::ReadOnly)) {
                                     qWarning().noquote() << "Station: cannot read the upload password file";
                                     // The failure is posted instead of called directly, so that
                                     // failed() runs after this closure and the loop in start()
                                     // have returned; finish() would otherwise stop devices in the
                                     // middle of their being started.
                                     QTimer::singleShot(0, this, [this, name] { failed(name); });
                                     return;
                                 }
                                 // Trimming removes the line end, and with it any spaces around
                                 // the password. An empty file gives an empty password, not the
                                 // stored one.
                                 password = QString::fromUtf8(file.readLine()).trimmed();
                             }
                             uploader->login(user, password);
                         },
                         // The session and the queue stay, as when the window closes.
                         [] {}});
    connect(uploader, &UploadController::invalidLoginCredentials, this, [this, name] { failed(name); });
    // Checked on two occasions: when the number of waiting packets changes and when the login
    // state changes. With a threshold of 10, 12 packets gathered before the login completes are
    // uploaded as soon as it does.
    const auto uploadAtThreshold = [uploader, threshold] {
        if (uploader->isLoggedIn() && uploader->remaining() >= threshold)
            uploader->upload();
    };
    connect(uploader, &UploadController::remainingChanged, this, uploadAtThreshold);
    connect(uploader, &UploadController::isLoggedInChanged, this, uploadAtThreshold);
}

void StationRun::printPackets() {
    connect(
        m_decoder, &PacketDecoder::newPacket, this,
        [this](const QString& timestamp, const QString& source, const QString& type, const QString& encoding,
               const QString& auth, const QString& satellite, const QString& decoded, const QString& readable,
               const QVariant& packet, int rssi) {
            // The braces fill the packet's fields by position, so their order has to follow the
            // declaration of the type that print() takes.
            PacketPrinter(m_out, DecodeOptions::Format::JsonLines)
                .print({timestamp, source, type, encoding, auth, satellite, decoded, readable, packet, rssi},
                       // The decoder does not hand the station the frame as received.
                       QString());
        });
}

void StationRun::failed(const QString& name) {
    // Stopping a device can itself raise its failure signal, for instance when the ground link
    // disconnects. Such reports during the teardown must neither change the exit status nor
    // schedule a retry.
    if (m_finishing)
        return;
    qWarning().noquote() << "Station: the" << name << "failed";
    if (!m_options.keepGoing) {
        finish(1);
        return;
    }
    for (Device& device : m_devices) {
        if (device.name != name || device.retryPending)
            continue;
        // Further reports for this device are ignored until the timer fires.
        device.retryPending = true;
        qInfo().noquote() << "Station: retrying the" << name << "in" << kRetryIntervalMs / 1000 << "s";
        // Looks the device up by name again and checks m_finishing, because the run may have begun
        // to end during the 30 seconds.
        QTimer::singleShot(kRetryIntervalMs, this, [this, name] {
            for (Device& device : m_devices) {
                if (device.name == name && !m_finishing) {
                    // Cleared before the start, so that a failure reported from within start() can
                    // schedule the next retry.
                    device.retryPending = false;
                    qInfo().noquote() << "Station: starting the" << name << "again";
                    device.start();
                }
            }
        });
    }
}

void StationRun::recordingEnded() {
    qInfo("Station: the recording has ended");
    finish(0);
}

// The first call decides the exit status. If a device failure ends the run with 1 and a signal
// then asks for 0, the status stays 1.
void StationRun::finish(int exitCode) {
    if (m_finishing)
        return;
    // Set before any device is stopped, since failed() relies on it to ignore what the stopping
    // causes.
    m_finishing = true;
    qInfo().noquote() << "Station: ending the run with status" << exitCode;
    // Reverse order of starting: the rotator, radios and receivers stop before the tracking that
    // was started ahead of them.
    for (auto device = m_devices.rbegin(); device != m_devices.rend(); ++device)
        device->stop();
    const bool parking = m_options.rotator.isSet();
    // A timer, not a blocking wait, keeps the event loop running while the rotator parks. Without
    // a rotator the delay is 0.
    QTimer::singleShot(parking ? kParkingMs : 0, this, [this, exitCode] { drainDecoder(exitCode); });
}

// Frames travel from the receivers through this thread's queue to the
// decoder's, and its packets come back the same way: a call that makes the
// same round trip arrives after every one of them.
void StationRun::drainDecoder(int exitCode) {
    // The decoder is the context object, so the outer call runs in its thread and does no more
    // than post the inner one back. Both are explicitly queued, because a direct call would
    // overtake what is already waiting.
    QMetaObject::invokeMethod(
        m_decoder,
        [this, exitCode] {
            QMetaObject::invokeMethod(
                this, [this, exitCode] { emit finished(exitCode); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
