/*
 * Exercises the records the way the user interface does, by compiling small QML snippets in a real
 * engine and looking at what comes out. A setup step registers the types and publishes the helper
 * under the name Packet, and the later tests share that engine. Most checks go through evaluate,
 * which wraps an expression in an object and returns its value. The rest confirm that the types
 * are known by their qualified names and that QML cannot instantiate them.
 */
#include "obc-packet-helpers/ObcRecords.h"
#include "obc-packet-helpers/PacketHelper.h"
#include "obc-packet-helpers/registerObcTypes.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

using namespace k1obc;

// The user interface reaches the records only through QML: the "Packet"
// object, the OBC enumeration names and the records' nested properties.
class TestQmlAccess : public QObject {
    Q_OBJECT

    QQmlEngine* m_engine = nullptr;
    // Owned by the test object through its parent, because a context property does not pass
    // ownership to the engine.
    PacketHelper* m_helper = nullptr;

    // Binds the expression to a property of a throwaway object and copies the value out before the
    // object is deleted. If the object cannot be created, the error text is returned in place of
    // the value, so it appears in the failing comparison. An expression that throws while running
    // still leaves an object, whose result is then undefined.
    QVariant evaluate(const QString& expression) {
        QQmlComponent component(m_engine);
        component.setData(
            ("import QtQml 2.15\nimport k1obc 1.0\nQtObject { property var result: " + expression + " }")
                .toUtf8(),
            QUrl());
        QScopedPointer<QObject> object(component.create());
        if (!object)
            return component.errorString();
        return object->property("result");
    }

private slots:
    // Qt Test runs this once before the other tests. The types have to be registered before a
    // snippet imports k1obc, or the import fails.
    void initTestCase() {
        registerObcTypes();
        m_engine = new QQmlEngine(this);
        m_helper = new PacketHelper(this);
        m_engine->rootContext()->setContextProperty(QStringLiteral("Packet"), m_helper);
    }

    // The lookup is by exact string, so the namespace is part of the name, and a type that was
    // never registered gives UnknownType.
    void qualifiedMetaTypeNames() {
        for (const char* name :
             {"k1obc::FileEntry", "k1obc::SolarPanelTelemetryPacket", "k1obc::UplinkPingPacket",
              "k1obc::DownlinkPacketType", "k1obc::UplinkResetType"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    }

    void readsPacketsFromQml_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("enumeration name") << "OBC.DownlinkPacketType_Telemetry3_V" << QVariant(131);
        QTest::newRow("uplink enumeration") << "OBC.UplinkResetType_PCU" << QVariant(1);
        QTest::newRow("packet type")
            << "Packet.createDownlink(OBC.DownlinkPacketType_Telemetry1, 2).packetType" << QVariant(1);
        QTest::newRow("nested record")
            << "Packet.createDownlink(OBC.DownlinkPacketType_Telemetry3, 2).obc.motionSensor.gyroscope.x"
            << QVariant(0);
        // The flag has to arrive as a number: results are compared as text, and a bool would read
        // "false" instead of "0".
        QTest::newRow("flag of a status record")
            << "Packet.createDownlink(OBC.DownlinkPacketType_Telemetry2, 0).battery1.status.isChargeEnabled"
            << QVariant(0);
        QTest::newRow("unsigned byte")
            << "Packet.createDownlink(OBC.DownlinkPacketType_Beacon, 0).diag.receivedGarbagePackets"
            << QVariant(0);
        QTest::newRow("text") << "Packet.createDownlink(OBC.DownlinkPacketType_Beacon, 1).message"
                              << QVariant("");
        // The packet is empty, yet the strength is not zero: a raw zero reads as -131 because the
        // getter applies an offset.
        QTest::newRow("acknowledgement list") << "Packet.createDownlink(OBC.DownlinkPacketType_Telemetry1, "
                                                 "0).acknowledgedCommands[2].receivedRssi"
                                              << QVariant(-131);
        // An empty panel has a current reading of 0, which the fourth calibration, at index 3,
        // turns into -308 mA.
        QTest::newRow("battery list")
            << "Packet.createDownlink(OBC.DownlinkPacketType_Telemetry3_V, 2).panel1"
               ".current_mA[3]"
            << QVariant(-308);
        QTest::newRow("antenna status")
            << "Packet.createDownlink(1, 0).top.status.antennaStatus" << QVariant("0");
        QTest::newRow("uplink default")
            << "Packet.createUplink(OBC.UplinkPacketType_StartSpectrumAnalyzer).startFrequency"
            << QVariant(460000000);
        QTest::newRow("nested selection")
            << "Packet.createUplink(OBC.UplinkPacketType_MeasurementRequest).pcu.usePcu2" << QVariant(0);
        // An invalid QVariant reaches QML as undefined, which is what a script can test for before
        // it touches any properties.
        QTest::newRow("no record")
            << "Packet.createUplink(OBC.UplinkPacketType_HamRepeaterMessage) === undefined" << QVariant(true);
        // The satellite is passed as a plain number. Type 131 gives a record for 2, as in the
        // battery row above, but none for 1.
        QTest::newRow("no record for the satellite")
            << "Packet.createDownlink(131, 1) === undefined" << QVariant(true);
    }
    void readsPacketsFromQml() {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        // Both sides become text first, so one column can hold numbers, strings and booleans. The
        // price is that the number 0 and the string "0" count as equal.
        QCOMPARE(evaluate(expression).toString(), expected.toString());
    }

    void commandDialogsWriteProperties() {
        // A property binding takes an expression, so the assignments are wrapped in a function
        // that is called at once. The packet is a value, and returning p hands back the copy that
        // was changed.
        const QVariant packet =
            evaluate(QStringLiteral("(function() {"
                                    "  var p = Packet.createUplink(OBC.UplinkPacketType_FileDownloadRequest);"
                                    "  p.name = 'log_7'; p.offset = 0x012345;"
                                    "  p.txDataRate = OBC.ComTxDatarate_12500bps; p.shouldDelete = 5;"
                                    "  return p; })()"));
        // When evaluation fails, the result is an error string, and value() would quietly turn
        // that into a default packet. Checking the conversion first makes such a failure visible.
        QVERIFY(packet.canConvert<UplinkFileDownloadRequestPacket>());
        const auto request = packet.value<UplinkFileDownloadRequestPacket>();
        QCOMPARE(request.name(), QStringLiteral("log_7"));
        QCOMPARE(request.offset(), quint32(0x012345));
        QCOMPARE(request.txDataRate(), ComTxDatarate_12500bps);
        // The script wrote 5, but the flag reads back as 1.
        QCOMPARE(request.shouldDelete(), 1);
    }

    void recordsCannotBeCreatedInQml_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("record") << "FileEntry";
        QTest::newRow("packet") << "SpectrumPacket";
        QTest::newRow("helper") << "UplinkHelper";
        QTest::newRow("namespace") << "OBC";
    }
    void recordsCannotBeCreatedInQml() {
        QFETCH(QString, type);
        QQmlComponent component(m_engine);
        component.setData(("import k1obc 1.0\n" + type + " {}").toUtf8(), QUrl());
        // The refusal already comes when the snippet is compiled, so create() is not needed. The
        // text check then tells it apart from other errors, such as an unknown type name.
        QVERIFY(component.isError());
        QVERIFY2(component.errorString().contains("OBC: Can't create this type in QML."),
                 qPrintable(component.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestQmlAccess)
#include "tst_qmlaccess.moc"
