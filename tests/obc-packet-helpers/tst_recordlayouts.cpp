#include "obc-packet-helpers/ObcRecords.h"

#include <QtTest>

using namespace k1obc;

namespace {

// Random wire bytes without NUL, so that every text field is read and
// written at its full width.
QByteArray randomBytes(QRandomGenerator& random, int count) {
    QByteArray bytes(count, 0);
    for (char& byte : bytes)
        byte = char(1 + random.bounded(255));
    return bytes;
}

// Properties that only read: the type byte, what the PV records select by the
// active computer, and VEX-1's battery panels.
bool isReadOnly(const QString& record, const QString& property) {
    static const QStringList readOnly{
        "packetType",
        "ObcTelemetryPV::rtccTemperature_C",
        "ObcTelemetryPV::motionSensor",
        "ObcBoardStatusPV::motionSensorStatus",
        "ObcBoardStatusPV::flashStatus",
        "ObcBoardStatusPV::rtccStatus",
        "BatteryPacketV::panel1",
        "BatteryPacketV::panel2",
        "BatteryPacketV::panel3",
        "BatteryPacketV::panel4",
    };
    return record == "BatteryTelemetryV" || readOnly.contains(property) ||
           readOnly.contains(record + "::" + property);
}

} // namespace

// Every record through its meta-object, as QML and the telemetry views reach
// it: each setter stores what its getter then reads, and no field's setter
// disturbs another field, which catches overlapping or misplaced fields and
// bit masks that spill over.
class TestRecordLayouts : public QObject {
    Q_OBJECT

    template <typename Record> void checkFieldsAreIndependent() {
        const QMetaObject& meta = Record::staticMetaObject;
        const QString name = QString::fromLatin1(meta.className()).section("::", 1);
        QRandomGenerator random(20240611);
        const Record before = Record::fromBytes(randomBytes(random, Record::wireSize));
        const Record source = Record::fromBytes(randomBytes(random, Record::wireSize));
        QList<QMetaProperty> writable;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            QVERIFY2(property.isWritable() != isReadOnly(name, property.name()), property.name());
            if (property.isWritable())
                writable << property;
        }
        for (const QMetaProperty& property : writable) {
            Record after = before;
            QVERIFY2(property.writeOnGadget(&after, property.readOnGadget(&source)), property.name());
            QVERIFY2(property.readOnGadget(&after) == property.readOnGadget(&source), property.name());
            for (const QMetaProperty& other : writable) {
                if (other.propertyIndex() != property.propertyIndex())
                    QVERIFY2(other.readOnGadget(&after) == other.readOnGadget(&before),
                             qPrintable(QStringLiteral("%1 changed %2").arg(property.name(), other.name())));
            }
        }
    }

private slots:
    void fieldsAreIndependent_data() {
        QTest::addColumn<QString>("record");
        AllRecordTypes::forEach([](auto tag) {
            const char* name = decltype(tag)::type::staticMetaObject.className();
            QTest::newRow(name) << QString::fromLatin1(name);
        });
    }
    void fieldsAreIndependent() {
        QFETCH(QString, record);
        AllRecordTypes::forEach([&](auto tag) {
            using Record = typename decltype(tag)::type;
            if (record == QLatin1String(Record::staticMetaObject.className()))
                checkFieldsAreIndependent<Record>();
        });
    }
};

QTEST_GUILESS_MAIN(TestRecordLayouts)
#include "tst_recordlayouts.moc"
