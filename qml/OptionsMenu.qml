import QtQuick 2.15
import QtQuick.Controls 2.15

// The options menu: each action shows its shortcut after its name. The two
// command actions exist only in the uplink-enabled build.
Menu {
    id: menu
    objectName: "optionsMenu"
    width: 300

    signal saveSettingsRequested()
    signal loadPacketsRequested()
    signal toggleBottomSection()
    signal toggleCommands()
    signal commandTrackerRequested()
    signal aboutRequested()

    Action {
        text: "Save settings (Ctrl+S)"
        shortcut: "Ctrl+S"
        onTriggered: menu.saveSettingsRequested()
    }
    Action {
        text: "Load packets (Ctrl+O)"
        shortcut: "Ctrl+O"
        onTriggered: menu.loadPacketsRequested()
    }
    Action {
        text: "Hide bottom section (Ctrl+H)"
        shortcut: "Ctrl+H"
        onTriggered: menu.toggleBottomSection()
    }
    Action {
        id: showCommandsAction
        text: "Show commands (Ctrl+M)"
        shortcut: "Ctrl+M"
        enabled: uplinkEnabled
        onTriggered: menu.toggleCommands()
    }
    Action {
        id: commandTrackerAction
        text: "Open command tracker (Ctrl+T)"
        shortcut: "Ctrl+T"
        enabled: uplinkEnabled
        onTriggered: menu.commandTrackerRequested()
    }
    Action {
        text: "About ..."
        onTriggered: menu.aboutRequested()
    }

    Component.onCompleted: {
        if (!uplinkEnabled) {
            menu.removeAction(commandTrackerAction)
            menu.removeAction(showCommandsAction)
        }
    }
}
