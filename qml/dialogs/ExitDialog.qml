import QtQuick 2.15

// Asked on closing when "Save settings on exit" is Ask; Cancel keeps running.
MessageBox {
    objectName: "exitDialog"
    signal saveAndQuit()
    signal quitWithoutSaving()

    title: "Save changes"
    text: "Do you want to save your settings?"
    iconKind: "warning"
    buttons: ["Yes", "No", "Cancel"]
    onYes: saveAndQuit()
    onNo: quitWithoutSaving()
}
