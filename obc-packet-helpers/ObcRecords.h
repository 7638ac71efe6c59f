/*
 * Gathers the record headers and names their classes once more in a compile-time list,
 * AllRecordTypes, so that code which must treat the records alike can loop over types instead of
 * repeating their names. RecordTypes::forEach drives that loop and hands the visitor a RecordTag
 * for each type. A new record has to be entered twice, as an include and in the list: with the
 * include alone the code still compiles, but forEach skips the record. A listed name that no
 * included header declares stops the build.
 */
#pragma once

// Every downlink and uplink record of the on-board computer.

#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/BatteryPacketV.h"
#include "obc-packet-helpers/BatteryTelemetryV.h"
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/BeaconPacketPV.h"
#include "obc-packet-helpers/ComLimiterStatus.h"
#include "obc-packet-helpers/ComTelemetry.h"
#include "obc-packet-helpers/ComTxStatus.h"
#include "obc-packet-helpers/DiagnosticInfo.h"
#include "obc-packet-helpers/DiagnosticInfoPV.h"
#include "obc-packet-helpers/DiagnosticStatus.h"
#include "obc-packet-helpers/FileDownloadFlags.h"
#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/FileEntry.h"
#include "obc-packet-helpers/HamRepeaterMessage.h"
#include "obc-packet-helpers/HamRepeaterPacket.h"
#include "obc-packet-helpers/MeasurementSelectionMpu.h"
#include "obc-packet-helpers/MeasurementSelectionObcCom.h"
#include "obc-packet-helpers/MeasurementSelectionPcu.h"
#include "obc-packet-helpers/MeasurementSelectionSolar.h"
#include "obc-packet-helpers/MeasurementSelectionTid.h"
#include "obc-packet-helpers/ObcBoardStatus.h"
#include "obc-packet-helpers/ObcBoardStatusPV.h"
#include "obc-packet-helpers/ObcMotionSensorReading.h"
#include "obc-packet-helpers/ObcMotionSensorTelemetry.h"
#include "obc-packet-helpers/ObcTelemetry.h"
#include "obc-packet-helpers/ObcTelemetryPV.h"
#include "obc-packet-helpers/OnboardTelemetryPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacketPV.h"
#include "obc-packet-helpers/PcuBatteryStatus.h"
#include "obc-packet-helpers/PcuBatteryTelemetry.h"
#include "obc-packet-helpers/PcuBusStatus.h"
#include "obc-packet-helpers/PcuBusTelemetry.h"
#include "obc-packet-helpers/PcuDeploymentStatus.h"
#include "obc-packet-helpers/PcuDeploymentTelemetry.h"
#include "obc-packet-helpers/PcuSdcChainStatus.h"
#include "obc-packet-helpers/PcuSdcTelemetry.h"
#include "obc-packet-helpers/PcuTelemetryPacket.h"
#include "obc-packet-helpers/SolarPanelStatus.h"
#include "obc-packet-helpers/SolarPanelTelemetry.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "obc-packet-helpers/SpectrumAnalyzerStatus.h"
#include "obc-packet-helpers/SpectrumPacket.h"
#include "obc-packet-helpers/TidTelemetry.h"
#include "obc-packet-helpers/UplinkAntennaOpenSuccessPacket.h"
#include "obc-packet-helpers/UplinkFileDeletePacket.h"
#include "obc-packet-helpers/UplinkFileDownloadRequestPacket.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"
#include "obc-packet-helpers/UplinkMorseRequestPacket.h"
#include "obc-packet-helpers/UplinkOpenAntennaPacket.h"
#include "obc-packet-helpers/UplinkPingPacket.h"
#include "obc-packet-helpers/UplinkResetPacket.h"
#include "obc-packet-helpers/UplinkSetBeaconPacket.h"
#include "obc-packet-helpers/UplinkSetComParametersPacket.h"
#include "obc-packet-helpers/UplinkSetHamRepeaterModePacket.h"
#include "obc-packet-helpers/UplinkSilentModePacket.h"
#include "obc-packet-helpers/UplinkStartSpectrumAnalyzerPacket.h"
#include "obc-packet-helpers/UplinkTogglePacket.h"

namespace k1obc {

// Carries a record type as an empty value, so a visitor learns the type without a record being
// built. A generic lambda gets it back from its parameter: in [](auto tag), typename
// decltype(tag)::type is the record class. Passing the record itself would construct one per call
// and need a default constructor.
template <typename Record> struct RecordTag { using type = Record; };

// Holds the types only as template arguments and is used through its static function, without an
// object. The fold over the comma operator runs the visits strictly from left to right, in the
// order of the list, and instantiates the visitor's call once per type, so its body must compile
// for every record. Results are discarded, so a visitor cannot stop the loop by returning a value.
// The same visitor object serves all calls and can gather state between them; an empty list makes
// no call.
template <typename... Records> struct RecordTypes {
    // Calls visit(RecordTag<Record>()) for each record type in turn.
    template <typename Visitor> static void forEach(Visitor&& visit) { (visit(RecordTag<Records>()), ...); }
};

using AllRecordTypes = RecordTypes<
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

} // namespace k1obc
