import QtQuick 2.15
import k1obc 1.0

PacketChoice {
    field: "toggleType"
    caption: "Toggle what?"
    model: ["None", "SDC", "OBC", "COM", "Battery discharge", "Battery charge", "Flash"]
    values: [OBC.UplinkToggleType_None, OBC.UplinkToggleType_SDC, OBC.UplinkToggleType_OBC,
        OBC.UplinkToggleType_COM, OBC.UplinkToggleType_BatteryDischarge, OBC.UplinkToggleType_BatteryCharge,
        OBC.UplinkToggleType_Flash]
    explanations: ["Doesn't toggle anything.",
        "Toggles the current step-down converter (SDC) chain.",
        "Toggles the current on-board computer (OBC).",
        "Toggles the current communication subsystem (COM).",
        "Toggles whether battery discharge is allowed.",
        "Toggles whether battery charge is allowed.",
        "Toggles the currently used flash chip."]
}
