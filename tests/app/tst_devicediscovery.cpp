/*
 * Checks how the device lists are filled and refreshed, and how serial ports gain their stable
 * by-id names. The first test gives a DeviceDiscovery a fake source and changes its devices from
 * outside; the second builds a small device folder on disk and calls SystemDeviceSource on it
 * directly.
 */
#include "app/DeviceDiscovery.h"
#include "app/SystemDeviceSource.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Devices as a test plugs and unplugs them; remembers which list was read.
struct PluggedDevices : DeviceSource {
    QStringList audioInputs;
    QStringList serialPorts;
    // Points to a list of the test, so the const getters can still write to it and the log does
    // not depend on who owns the source.
    QStringList* reads;

    explicit PluggedDevices(QStringList* readLog) : reads(readLog) {}
    QStringList audioInputNames() const override {
        *reads << "audio";
        return audioInputs;
    }
    QStringList serialPortNames() const override {
        *reads << "serial";
        return serialPorts;
    }
};

} // namespace

class TestDeviceDiscovery : public QObject {
    Q_OBJECT

private slots:
    void listsFollowThePluggedDevices() {
        QStringList reads;
        auto devices = std::make_unique<PluggedDevices>(&reads);
        // Taken before the move: ownership passes to the discovery, but the object stays where it
        // is, so the test can go on changing its devices.
        PluggedDevices& plugged = *devices;
        plugged.serialPorts = QStringList{"/dev/ttyUSB0"};
        DeviceDiscovery discovery(std::move(devices));
        // Construction alone reads both lists, audio first.
        QCOMPARE(reads, QStringList({"audio", "serial"}));

        // A machine without audio inputs.
        QCOMPARE(discovery.audioDevices()->rowCount(), 0);
        QCOMPARE(discovery.property("audioDeviceCount").toInt(), 0);
        QCOMPARE(discovery.property("serialPortCount").toInt(), 1);

        // Attached after construction, so the spies count just the two updates below.
        QSignalSpy audioCount(&discovery, &DeviceDiscovery::audioDeviceCountChanged);
        QSignalSpy serialCount(&discovery, &DeviceDiscovery::serialPortCountChanged);
        plugged.audioInputs = QStringList{"USB Audio CODEC", "Built-in Microphone"};
        plugged.serialPorts.clear();
        discovery.updateAudioDevices();
        discovery.updateSerialPorts();
        QCOMPARE(audioCount.count(), 1);
        QCOMPARE(serialCount.count(), 1);
        QCOMPARE(discovery.audioDevices()->stringList(), plugged.audioInputs);
        QCOMPARE(discovery.audioDeviceCount(), 2);
        QCOMPARE(discovery.serialPorts()->rowCount(), 0);
        QCOMPARE(discovery.serialPortCount(), 0);
    }

    // Stand-ins for /dev: plain files as the devices and a by-id folder of
    // links to them, relative as udev makes them, absolute, dangling and
    // pointing elsewhere.
    void stableSerialNamesFollowTheirPorts() {
        QTemporaryDir dev;
        QDir(dev.path()).mkpath("serial/by-id");
        for (const char* device : {"ttyUSB0", "ttyACM0", "ttyS4"}) {
            QFile file(dev.filePath(device));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString byId = dev.filePath("serial/by-id");
        // Two links lead to ttyUSB0. The target ttyUSB7 does not exist, and ttyS4 exists but is
        // not among the ports passed in, so neither of these links may appear in the result.
        const QList<QPair<QString, QString>> links = {
            {"usb-FTDI_FT232R_A9XK-if00-port0", "../../ttyUSB0"},
            {"usb-Arduino_Uno_7543-if00", dev.filePath("ttyACM0")},
            {"usb-FTDI_FT232R_A9XK-alias", "../../ttyUSB0"},
            {"usb-unplugged-if00", "../../ttyUSB7"},
            {"platform-serial8250", "../../ttyS4"},
        };
        for (const auto& [name, target] : links) {
            QVERIFY(QFile::link(target, byId + "/" + name));
        }
        const QStringList ports = {dev.filePath("ttyUSB0"), dev.filePath("ttyACM0")};

        // The plain ports come first, then the links in the order of their ports. Links to the
        // same port are sorted by name, so alias comes before if00-port0 although it was made
        // later, and the ttyACM0 link comes last although its name sorts first.
        QCOMPARE(SystemDeviceSource::withStableNames(ports, byId),
                 ports + QStringList({byId + "/usb-FTDI_FT232R_A9XK-alias",
                                      byId + "/usb-FTDI_FT232R_A9XK-if00-port0",
                                      byId + "/usb-Arduino_Uno_7543-if00"}));
        // No adapter plugged in since boot: no by-id folder at all.
        QCOMPARE(SystemDeviceSource::withStableNames(ports, dev.filePath("serial/missing")), ports);
    }
};

QTEST_GUILESS_MAIN(TestDeviceDiscovery)
#include "tst_devicediscovery.moc"
