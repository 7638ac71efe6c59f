/*
 * Registers the k1obc types in two passes: first as Qt meta-types, then in the QML module. Both
 * passes walk AllRecordTypes, so a record added to that list is covered by each, while a new
 * enumeration needs its own qRegisterMetaType line and reaches QML through the namespace's
 * meta-object.
 */
#include "obc-packet-helpers/registerObcTypes.h"

#include "obc-packet-helpers/ObcRecords.h"
#include "obc-packet-helpers/PacketHelper.h"
#include "obc-packet-helpers/views/TelemetryObject.h"

#include <QtQml>

#include <cstring>

namespace k1obc {

namespace {

constexpr const char* moduleUri = "k1obc";
constexpr int majorVersion = 1;
constexpr int minorVersion = 0;
const QString notCreatable = QStringLiteral("OBC: Can't create this type in QML.");

} // namespace

void registerObcTypes() {
    qRegisterMetaType<DownlinkPacketType>();
    qRegisterMetaType<DownlinkEncoding>();
    qRegisterMetaType<EnergyMode>();
    qRegisterMetaType<ComTxDatarate>();
    qRegisterMetaType<ComTxPowerLevel>();
    qRegisterMetaType<FileType>();
    qRegisterMetaType<SolarPanelAntennaStatus>();
    qRegisterMetaType<UplinkPacketType>();
    qRegisterMetaType<UplinkToggleType>();
    qRegisterMetaType<UplinkResetType>();
    AllRecordTypes::forEach([](auto tag) { qRegisterMetaType<typename decltype(tag)::type>(); });
    qRegisterMetaType<TelemetryObject>();

    qmlRegisterUncreatableMetaObject(staticMetaObject, moduleUri, majorVersion, minorVersion, "OBC",
                                     notCreatable);

    // QML knows each record by its unqualified class name.
    AllRecordTypes::forEach([](auto tag) {
        using Record = typename decltype(tag)::type;
        // className() includes the namespace, so the pointer skips the seven characters of
        // "k1obc::" and "k1obc::FileEntry" is registered as "FileEntry". A record from another
        // namespace would get a wrongly cut name.
        const char* name = Record::staticMetaObject.className() + std::strlen("k1obc::");
        qmlRegisterUncreatableType<Record>(moduleUri, majorVersion, minorVersion, name, notCreatable);
    });
    qmlRegisterUncreatableType<PacketHelper>(moduleUri, majorVersion, minorVersion, "UplinkHelper",
                                             notCreatable);
}

} // namespace k1obc
