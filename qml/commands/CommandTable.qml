pragma Singleton
import QtQml 2.15
import k1obc 1.0

// The commands the operator can build, in menu order: the menu text, the
// uplink packet type (-1 for the custom commands, which hand over "text" or
// "bytes" instead of a packet), the dialog's title and description, and the
// view with the command's own fields ("" when it has none).
QtObject {
    readonly property var entries: [
        { menu: "Ping", packetType: OBC.UplinkPacketType_Ping, title: "Ping command",
          description: "This command is used to verify that the satellite can receive commands from the ground station.",
          view: "" },
        { menu: "Toggle", packetType: OBC.UplinkPacketType_Toggle, title: "Toggle command",
          description: "This command tells the satellite to toggle between the redundant pairs of the specified unit.",
          view: "ToggleView.qml" },
        { menu: "Reset", packetType: OBC.UplinkPacketType_Reset, title: "Reset command",
          description: "This command tells the satellite to reset the specified unit.",
          view: "ResetView.qml" },
        { menu: "Set communication parameters", packetType: OBC.UplinkPacketType_SetComParameters,
          title: "Set communication parameters command",
          description: "This command sets the communication parameters of telemetry packets.",
          view: "SetComParametersView.qml" },
        { menu: "Start spectrum analyzer", packetType: OBC.UplinkPacketType_StartSpectrumAnalyzer,
          title: "Spectrum analyzer start command",
          description: "Tells the satellite to execute a spectrum measurement at the given time with the given parameters.",
          view: "SpectrumAnalyzerView.qml" },
        { menu: "Open antenna", packetType: OBC.UplinkPacketType_OpenAntenna, title: "Open antenna command",
          description: "This command tells the satellite to attempt to open its antenna.",
          view: "OpenAntennaView.qml" },
        { menu: "Antenna open success signal", packetType: OBC.UplinkPacketType_AntennaOpenSuccess,
          title: "Antenna success command",
          description: "This command tells the satellite that the antenna has been opened successfully, and it should not attempt to automatically open it anymore.",
          view: "" },
        { menu: "Set beacon", packetType: OBC.UplinkPacketType_SetBeacon, title: "Beacon set command",
          description: "This command sets a fragment the beacon message of the satellite. You need multiple commands to set a full beacon message.",
          view: "BeaconSetView.qml" },
        { menu: "File download", packetType: OBC.UplinkPacketType_FileDownloadRequest,
          title: "File download request command",
          description: "This command requests a file download from the satellite.",
          view: "FileDownloadView.qml" },
        { menu: "Start measurement", packetType: OBC.UplinkPacketType_MeasurementRequest,
          title: "Measurement request command",
          description: "Tells the satellite to execute a universal measurement at the given time with the given parameters.",
          view: "MeasurementRequestView.qml" },
        { menu: "Delete file", packetType: OBC.UplinkPacketType_FileDelete, title: "File delete command",
          description: "This command tells the satellite to delete the matching file, or multiple files.",
          view: "FileDeleteView.qml" },
        { menu: "Morse request", packetType: OBC.UplinkPacketType_MorseRequest, title: "Morse request command",
          description: "This command sends a timed morse request.",
          view: "MorseRequestView.qml" },
        { menu: "Silent mode", packetType: OBC.UplinkPacketType_SilentMode, title: "Silent mode request command",
          description: "This command sends a timed silent mode request.",
          view: "SilentModeView.qml" },
        { menu: "Set HAM repeater mode", packetType: OBC.UplinkPacketType_SetHamRepeaterMode,
          title: "Set HAM repeater mode",
          description: "This command tells the satellite to engage the HAM repeater mode.",
          view: "HamRepeaterView.qml" },
        { menu: "Custom", packetType: -1, custom: "text", title: "Custom command",
          description: "Sends a custom, non-encoded text to the satellite.",
          view: "CustomView.qml" },
        { menu: "Custom HEX", packetType: -1, custom: "bytes", title: "Custom HEX command",
          description: "Sends a custom, non-encoded HEX byte array to the satellite.",
          view: "CustomHexView.qml" }
    ]

    // Texts of the COM transmitter's data-rate codes 0 to 7 and power-level
    // codes 0x00 to 0x0F, in code order.
    readonly property var dataRateTexts: ["500 bps", "1250 bps", "2500 bps", "5000 bps", "12500 bps",
        "25000 bps", "50000 bps", "125000 bps"]
    readonly property var powerLevelTexts: ["10 mW (0x00)", "?? mW (0x01)", "?? mW (0x02)", "?? mW (0x03)",
        "?? mW (0x04)", "?? mW (0x05)", "?? mW (0x06)", "25 mW (0x07)", "?? mW (0x08)", "?? mW (0x09)",
        "?? mW (0x0A)", "?? mW (0x0B)", "?? mW (0x0C)", "50 mW (0x0D)", "?? mW (0x0E)", "100 mW (0x0F)"]
}
