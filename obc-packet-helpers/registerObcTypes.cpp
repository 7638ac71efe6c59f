#include "obc-packet-helpers/registerObcTypes.h"

#include "obc-packet-helpers/ObcRecords.h"
#include "obc-packet-helpers/PacketHelper.h"

#include <QtQml>

#include <cstring>

namespace k1obc {

namespace {

constexpr const char* moduleUri = "k1obc";
constexpr int majorVersion = 1;
constexpr int minorVersion = 0;
const QString notCreatable = QStringLiteral("OBC: Can't create this type in QML.");

template <typename... Records> struct RecordTypes {
    static void registerMetaTypes() { (qRegisterMetaType<Records>(), ...); }

    // QML knows each record by its unqualified class name.
    static void registerQmlTypes() {
        const size_t scopeLength = std::strlen("k1obc::");
        (qmlRegisterUncreatableType<Records>(moduleUri, majorVersion, minorVersion,
                                             Records::staticMetaObject.className() + scopeLength,
                                             notCreatable),
         ...);
    }
};

using AllRecords = RecordTypes<
    AcknowledgedCommand, BatteryPacketV, BatteryTelemetryV, BeaconPacket, BeaconPacketPV, ComLimiterStatus,
    ComTelemetry, ComTxStatus, DiagnosticInfo, DiagnosticInfoPV, DiagnosticStatus, FileDownloadFlags,
    FileDownloadPacket, FileEntry, HamRepeaterMessage, HamRepeaterPacket, MeasurementSelectionMpu,
    MeasurementSelectionObcCom, MeasurementSelectionPcu, MeasurementSelectionSolar, MeasurementSelectionTid,
    ObcBoardStatus, ObcBoardStatusPV, ObcMotionSensorReading, ObcMotionSensorTelemetry, ObcTelemetry,
    ObcTelemetryPV, OnboardTelemetryPacket, OnboardTelemetryPacketPV, PcuBatteryStatus, PcuBatteryTelemetry,
    PcuBusStatus, PcuBusTelemetry, PcuDeploymentStatus, PcuDeploymentTelemetry, PcuSdcChainStatus,
    PcuSdcTelemetry, PcuTelemetryPacket, SolarPanelStatus, SolarPanelTelemetry, SolarPanelTelemetryPacket,
    SpectrumAnalyzerStatus, SpectrumPacket, TidTelemetry, UplinkAntennaOpenSuccessPacket,
    UplinkFileDeletePacket, UplinkFileDownloadRequestPacket, UplinkMeasurementRequestPacket,
    UplinkMorseRequestPacket, UplinkOpenAntennaPacket, UplinkPingPacket, UplinkResetPacket,
    UplinkSetBeaconPacket, UplinkSetComParametersPacket, UplinkSetHamRepeaterModePacket,
    UplinkSilentModePacket, UplinkStartSpectrumAnalyzerPacket, UplinkTogglePacket>;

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
    AllRecords::registerMetaTypes();

    qmlRegisterUncreatableMetaObject(staticMetaObject, moduleUri, majorVersion, minorVersion, "OBC",
                                     notCreatable);

    AllRecords::registerQmlTypes();
    qmlRegisterUncreatableType<PacketHelper>(moduleUri, majorVersion, minorVersion, "UplinkHelper",
                                             notCreatable);
}

} // namespace k1obc
