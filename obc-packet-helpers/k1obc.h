#pragma once

#include <QObject>

// The on-board computer's vocabulary: every enumeration shared by the downlink
// and uplink records. The keys carry their enumeration's name so that QML can
// name them unqualified through the namespace's meta-object (OBC.<key>).
namespace k1obc {
Q_NAMESPACE

// First byte of a downlink frame; stored as one byte, so values are taken modulo 256.
// Every enumeration states its underlying type: fields decoded from received
// bytes may hold any value of their width, not only the named ones.
enum DownlinkPacketType : int {
    DownlinkPacketType_Telemetry1 = 1,
    DownlinkPacketType_Telemetry2 = 2,
    DownlinkPacketType_Telemetry3 = 3,
    DownlinkPacketType_Beacon = 4,
    DownlinkPacketType_SpectrumResult = 5,
    DownlinkPacketType_FileInfo = 6,
    DownlinkPacketType_FileDownload = 7,
    DownlinkPacketType_HamRepeater1 = 8,
    DownlinkPacketType_HamRepeater2 = 9,
    DownlinkPacketType_Telemetry1_B = 33,
    DownlinkPacketType_Telemetry2_B = 34,
    DownlinkPacketType_Telemetry1_V = 129,
    DownlinkPacketType_Telemetry2_V = 130,
    DownlinkPacketType_Telemetry3_V = 131,
};
Q_ENUM_NS(DownlinkPacketType)

// Error-correcting code that carried a packet: payload and coded frame length in bytes.
enum DownlinkEncoding : int {
    DownlinkEncoding_AO40Short_128_to_333 = 1,
    DownlinkEncoding_AO40_256_to_650 = 2,
    DownlinkEncoding_racoder_128_to_256 = 3,
    DownlinkEncoding_racoder_256_to_512 = 4,
    DownlinkEncoding_racoder_512_to_1024 = 5,
    DownlinkEncoding_racoder_1024_to_2048 = 6,
    DownlinkEncoding_racoder_2048_to_4096 = 7,
    DownlinkEncoding_sync_70 = 8,
};
Q_ENUM_NS(DownlinkEncoding)

enum EnergyMode : int {
    EnergyMode_Normal = 0,
    EnergyMode_Saving = 1,
    EnergyMode_Emergency = 2,
};
Q_ENUM_NS(EnergyMode)

// 3-bit transmitter data-rate code; a sync packet always goes out at 1250 bit/s.
enum ComTxDatarate : int {
    ComTxDatarate_500bps = 0,
    ComTxDatarate_1250bps = 1,
    ComTxDatarate_2500bps = 2,
    ComTxDatarate_5000bps = 3,
    ComTxDatarate_12500bps = 4,
    ComTxDatarate_25000bps = 5,
    ComTxDatarate_50000bps = 6,
    ComTxDatarate_125000bps = 7,
    ComTxDatarate_SyncPacket = 1,
};
Q_ENUM_NS(ComTxDatarate)

// 4-bit transmitter power code; only four of the sixteen steps have a known output power.
enum ComTxPowerLevel : int {
    ComTxPowerLevel_10mW = 0,
    ComTxPowerLevel_min = 0,
    ComTxPowerLevel_1 = 1,
    ComTxPowerLevel_2 = 2,
    ComTxPowerLevel_3 = 3,
    ComTxPowerLevel_4 = 4,
    ComTxPowerLevel_5 = 5,
    ComTxPowerLevel_6 = 6,
    ComTxPowerLevel_25mW = 7,
    ComTxPowerLevel_8 = 8,
    ComTxPowerLevel_9 = 9,
    ComTxPowerLevel_A = 10,
    ComTxPowerLevel_B = 11,
    ComTxPowerLevel_C = 12,
    ComTxPowerLevel_50mW = 13,
    ComTxPowerLevel_E = 14,
    ComTxPowerLevel_100mW = 15,
    ComTxPowerLevel_max = 15,
};
Q_ENUM_NS(ComTxPowerLevel)

// First byte of an on-board file system entry.
enum FileType : int {
    FileType_Deleted = 0,
    FileType_Text = 1,
    FileType_Custom = 20,
    FileType_Spectrum = 21,
    FileType_UniversalMeasurement = 22,
    FileType_InfoTable = 255,
};
Q_ENUM_NS(FileType)

// Character codes of a solar panel's antenna status.
enum SolarPanelAntennaStatus : int {
    SolarPanelAntennaStatus_NotDeployed = '0',
    SolarPanelAntennaStatus_Deployed = '1',
    SolarPanelAntennaStatus_NotMonitored = 'X',
};
Q_ENUM_NS(SolarPanelAntennaStatus)

// First byte of an uplink packet.
enum UplinkPacketType : int {
    UplinkPacketType_None = 0,
    UplinkPacketType_Ping = 1,
    UplinkPacketType_Toggle = 2,
    UplinkPacketType_Reset = 3,
    UplinkPacketType_SetComParameters = 4,
    UplinkPacketType_StartSpectrumAnalyzer = 5,
    UplinkPacketType_OpenAntenna = 6,
    UplinkPacketType_AntennaOpenSuccess = 7,
    UplinkPacketType_SetBeacon = 8,
    UplinkPacketType_FileDelete = 9,
    UplinkPacketType_FileDownloadRequest = 10,
    UplinkPacketType_MeasurementRequest = 11,
    UplinkPacketType_MorseRequest = 12,
    UplinkPacketType_HamRepeaterMessage = 13,
    UplinkPacketType_SetHamRepeaterMode = 14,
    UplinkPacketType_SilentMode = 15,
};
Q_ENUM_NS(UplinkPacketType)

enum UplinkToggleType : int {
    UplinkToggleType_None = 0,
    UplinkToggleType_SDC = 1,
    UplinkToggleType_OBC = 2,
    UplinkToggleType_COM = 3,
    UplinkToggleType_BatteryDischarge = 4,
    UplinkToggleType_BatteryCharge = 5,
    UplinkToggleType_Flash = 6,
};
Q_ENUM_NS(UplinkToggleType)

enum UplinkResetType : int {
    UplinkResetType_None = 0,
    UplinkResetType_PCU = 1,
    UplinkResetType_OBC = 2,
    UplinkResetType_COM = 3,
    UplinkResetType_TID = 4,
    UplinkResetType_OBC_UserData = 5,
    UplinkResetType_ExitSilentMode = 6,
    UplinkResetType_FileSystem = 7,
};
Q_ENUM_NS(UplinkResetType)

} // namespace k1obc
