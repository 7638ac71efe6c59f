import QtQuick 2.15
import k1obc 1.0

PacketChoice {
    field: "resetType"
    caption: "Reset what?"
    model: ["None", "PCU", "OBC", "COM", "TID", "OBC user data", "Exit silent mode", "File system"]
    values: [OBC.UplinkResetType_None, OBC.UplinkResetType_PCU, OBC.UplinkResetType_OBC, OBC.UplinkResetType_COM,
        OBC.UplinkResetType_TID, OBC.UplinkResetType_OBC_UserData, OBC.UplinkResetType_ExitSilentMode,
        OBC.UplinkResetType_FileSystem]
    richExplanation: true
    explanations: ["Doesn't reset anything.",
        "Resets both power control units (PCU), which will effectively reboot the whole satellite.",
        "Resets the current on-board computer (OBC).",
        "Resets the current communication subsystem (COM).",
        "Resets both total ionizing dose sensors (TID).",
        "Resets the current on-board computer (OBC) user data.",
        "Commands the OBC to exit silent mode.",
        "Commands the OBC to reset the file system."]
}
