// The rows of every telemetry view against golden tables: packets filled
// with seeded random bytes put a different value in every field, so a row
// that reads the wrong field, scales it wrongly or misses its unit or limit
// changes the table. TIDEWATCH_WRITE_GOLDEN=1 rewrites the tables (review
// the difference before committing it).
#include "obc-packet-helpers/BatteryPacketV.h"
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/BeaconPacketPV.h"
#include "obc-packet-helpers/HamRepeaterPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacketPV.h"
#include "obc-packet-helpers/PacketHelper.h"
#include "obc-packet-helpers/PcuTelemetryPacket.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "obc-packet-helpers/registerObcTypes.h"
#include "obc-packet-helpers/views/TelemetryObject.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using Satellites = SatelliteChanger::Satellites;
using namespace k1obc;

namespace {

// The same type and seed give the same bytes on every run, which is what lets golden tables be
// stored at all. Record must offer wireSize and a static fromBytes, and be a type QVariant can
// hold.
template <typename Record> QVariant randomPacket(quint8 type, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(Record::wireSize, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    // The type goes in after the fill, so it replaces one random byte and leaves the other bytes
    // as the seed made them. Type 131 is stored as the byte 0x83.
    bytes[0] = char(type);
    return QVariant::fromValue(Record::fromBytes(bytes));
}

// Control characters (random text fields hold them) written as \xNN, so a
// table stays one row per line.
QString printable(const QString& text) {
    QString shown;
    // Two hexadecimal digits padded with zero: a line feed, code 10, becomes \x0a. Everything from
    // 0x20 up, a backslash included, is copied unchanged.
    for (QChar c : text)
        shown += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return shown;
}

QString tableText(const QVariantList& rows) {
    QString text;
    for (const QVariant& row : rows) {
        const auto object = row.value<TelemetryObject>();
        // Every row ends in a line feed, so no rows give an empty text. A false ok flag is written
        // as RED, which makes a moved limit show up as a changed line.
        text += QStringLiteral("%1 | %2 | %3 | %4\n")
                    .arg(object.group, object.description, printable(object.content), object.ok ? "ok" : "RED");
    }
    return text;
}

void compareWithGolden(const QString& name, const QString& actual) {
    const QString path = QStringLiteral(TIDEWATCH_TEST_DATA "/") + name + ".txt";
    QFile file(path);
    // Only the presence of the variable counts, whatever its value. Nothing is compared in this
    // mode: opening for writing truncates the old table, and the case passes if the file could be
    // opened.
    if (qEnvironmentVariableIsSet("TIDEWATCH_WRITE_GOLDEN")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(actual.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList expected = QString::fromUtf8(file.readAll()).split('\n');
    const QStringList lines = actual.split('\n');
    // Running to the longer of the two lists makes missing and surplus rows fail. value() gives an
    // empty string past the end, where an index would be out of range, and QCOMPARE returns at the
    // first line that differs.
    for (int line = 0; line < qMax(expected.size(), lines.size()); ++line)
        QCOMPARE(lines.value(line), expected.value(line));
}

// The latest telemetry of a satellite, each slot a random packet.
QVariantList randomLatestTelemetry(Satellites satellite) {
    const bool kelp1 = satellite == Satellites::KELP1;
    // The slot order matters: packetViews_data names the first four by index and mcuVoltageLimit
    // replaces index 2. The seeds are fixed, so repeated calls for one satellite build the same
    // packets. KELPP and VEX1 share the PV records.
    return {randomPacket<SolarPanelTelemetryPacket>(1, 11), randomPacket<PcuTelemetryPacket>(2, 12),
            kelp1 ? randomPacket<OnboardTelemetryPacket>(3, 13) : randomPacket<OnboardTelemetryPacketPV>(3, 13),
            kelp1 ? randomPacket<BeaconPacket>(4, 14) : randomPacket<BeaconPacketPV>(4, 14),
            randomPacket<BatteryPacketV>(131, 15)};
}

const char* satelliteId(Satellites satellite) {
    return satellite == Satellites::KELP1 ? "kelp1" : satellite == Satellites::KELPP ? "kelpp" : "vex1";
}

} // namespace

class TestTelemetryViews : public QObject {
    Q_OBJECT

    PacketHelper m_helper;

private slots:
    void initTestCase() { registerObcTypes(); }

    void packetViews_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QVariant>("packet");
        for (Satellites satellite : {Satellites::KELP1, Satellites::KELPP, Satellites::VEX1}) {
            const QVariantList latest = randomLatestTelemetry(satellite);
            const char* names[] = {"solar", "pcu", "onboard", "beacon"};
            // The battery packet in slot 4 is left out here and gets its own row for VEX1 below,
            // built from the same type and seed.
            for (int slot = 0; slot < 4; ++slot)
                QTest::addRow("%s_%s", satelliteId(satellite), names[slot]) << satellite << latest[slot];
        }
        QTest::addRow("kelp1_hamrepeater") << Satellites::KELP1 << randomPacket<HamRepeaterPacket>(8, 16);
        QTest::addRow("vex1_battery") << Satellites::VEX1 << randomPacket<BatteryPacketV>(131, 15);
    }

    void packetViews() {
        QFETCH(Satellites, satellite);
        QFETCH(QVariant, packet);
        compareWithGolden(QStringLiteral("packet_") + QTest::currentDataTag(),
                          tableText(m_helper.packetRows(packet, satellite)));
    }

    void subsystemViews_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QString>("subsystem");
        for (Satellites satellite : {Satellites::KELP1, Satellites::KELPP, Satellites::VEX1}) {
            const QString fourth = satellite == Satellites::VEX1 ? "Battery" : "TID";
            // The helper receives the name as written, but the tag is lower case: Battery on VEX1
            // is compared with status_vex1_battery.txt.
            for (const QString& subsystem : {QStringLiteral("OBC"), QStringLiteral("COM"), QStringLiteral("PCU"),
                                             fourth, QStringLiteral("Solar")})
                QTest::addRow("%s_%s", satelliteId(satellite), qPrintable(subsystem.toLower()))
                    << satellite << subsystem;
        }
    }

    void subsystemViews() {
        QFETCH(Satellites, satellite);
        QFETCH(QString, subsystem);
        compareWithGolden(QStringLiteral("status_") + QTest::currentDataTag(),
                          tableText(m_helper.subsystemRows(subsystem, satellite, randomLatestTelemetry(satellite))));
    }

    // Records no satellite sends show as text, and a view a satellite lacks is empty.
    void viewsThatDoNotExist() {
        QVERIFY(m_helper.packetRows(randomPacket<HamRepeaterPacket>(8, 1), Satellites::VEX1).isEmpty());
        QVERIFY(m_helper.packetRows(randomPacket<BatteryPacketV>(131, 1), Satellites::KELP1).isEmpty());
        QVERIFY(m_helper.packetRows(QVariant(), Satellites::KELP1).isEmpty());
        QVERIFY(m_helper.subsystemRows("TID", Satellites::VEX1, randomLatestTelemetry(Satellites::VEX1)).isEmpty());
        // The list does hold a battery packet here, so the empty result comes from the satellite
        // and not from absent data.
        QVERIFY(m_helper.subsystemRows("Battery", Satellites::KELPP, randomLatestTelemetry(Satellites::KELPP)).isEmpty());
    }

    void mcuVoltageLimit_data() {
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<bool>("ok");
        // 1799 fails and 1800 passes, so the lower limit itself counts as good. At the top, 3500
        // passes and 3600 already fails.
        QTest::newRow("1799") << 1799 << false;
        QTest::newRow("1800") << 1800 << true;
        QTest::newRow("3500") << 3500 << true;
        QTest::newRow("3600") << 3600 << false;
    }

    void mcuVoltageLimit() {
        QFETCH(int, millivolts);
        QFETCH(bool, ok);
        QVariantList latest = randomLatestTelemetry(Satellites::KELP1);
        auto onboard = latest[2].value<OnboardTelemetryPacket>();
        // Both obc and onboard are copies: the new voltage reaches the helper only after setObc
        // and the write back into slot 2. KELP1 is used because its slot 2 holds an
        // OnboardTelemetryPacket, the type asked for above.
        ObcTelemetry obc = onboard.obc();
        obc.setSupplyVoltage_mV(quint16(millivolts));
        onboard.setObc(obc);
        latest[2] = QVariant::fromValue(onboard);
        for (const QVariant& row : m_helper.subsystemRows("OBC", Satellites::KELP1, latest)) {
            const auto object = row.value<TelemetryObject>();
            if (object.description == "MCU voltage") {
                QCOMPARE(object.content, QString::number(millivolts) + " mV");
                QCOMPARE(object.ok, ok);
                return;
            }
        }
        QFAIL("no MCU voltage row");
    }

    // Before any telemetry arrives the pages hold empty packets: every
    // Timestamp row of every subsystem view is red.
    void timestampsRedBeforeTelemetry() {
        for (Satellites satellite : {Satellites::KELP1, Satellites::KELPP, Satellites::VEX1}) {
            QVariantList empty;
            for (int type : {1, 2, 3, 4, 131})
                empty << m_helper.createDownlink(DownlinkPacketType(type), satellite);
            // All six names are asked of every satellite. A view that the satellite lacks has no
            // rows, so nothing is checked for it.
            for (const QString& subsystem : QStringList{"OBC", "COM", "PCU", "TID", "Battery", "Solar"}) {
                for (const QVariant& row : m_helper.subsystemRows(subsystem, satellite, empty)) {
                    const auto object = row.value<TelemetryObject>();
                    if (object.description == "Timestamp")
                        QVERIFY2(!object.ok, qPrintable(subsystem + " " + object.group));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTelemetryViews)
#include "tst_telemetryviews.moc"
