import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

GroupBox {
    id: group
    title: "Upload"
    signal confirmPasswordStorage()
    signal invalidCredentials()
    signal serverDown()
    signal timedOut()

    function store() {
        settingsHolder.uu = usernameField.text
        settingsHolder.up = passwordField.text
        settingsHolder.usp = storeSwitch.checked
        settingsHolder.ual = autoSwitch.checked
        settingsHolder.uauf = thresholdSpin.value
    }

    function login() {
        uploader.login(usernameField.text.trim(), passwordField.text)
    }

    // Answer of the "Confirm password storage" question.
    function setStorePassword(store) {
        storeSwitch.checked = store
    }

    Connections {
        target: settingsHandler
        function onLoadUploadSettings(username, password, storePassword, autoLogin, automaticUploadFrequency) {
            usernameField.text = username
            passwordField.text = password
            storeSwitch.checked = storePassword
            autoSwitch.checked = autoLogin
            thresholdSpin.value = automaticUploadFrequency
            if (autoLogin)
                group.login()
        }
    }
    Connections {
        target: uploader
        function onRemainingChanged() {
            if (uploader.remaining >= thresholdSpin.value)
                uploader.upload()
        }
        function onInvalidLoginCredentials() { group.invalidCredentials() }
        function onServerDown() { group.serverDown() }
        function onTimedOut() { group.timedOut() }
    }

    GridLayout {
        width: parent.width
        columns: 3
        Label { text: "Username" }
        TextField {
            id: usernameField
            objectName: "usernameField"
            Layout.columnSpan: 2
            maximumLength: 64
            selectByMouse: true
        }
        Label { text: "Password" }
        TextField {
            id: passwordField
            objectName: "passwordField"
            maximumLength: 128
            echoMode: TextInput.PasswordEchoOnEdit
            selectByMouse: true
            ToolTip.visible: hovered
            ToolTip.text: "Your password is not stored when you save your settings unless you enable 'Store'!"
        }
        Switch {
            id: storeSwitch
            objectName: "storeSwitch"
            text: "Store"
            ToolTip.visible: hovered
            ToolTip.text: "If set, saving settings also saves the password"
            onToggled: if (checked) {
                checked = false
                group.confirmPasswordStorage()
            }
        }
        RowLayout {
            Layout.columnSpan: 3
            Button {
                objectName: "loginButton"
                text: "Login"
                enabled: !uploader.isLoggedIn && !uploader.isCurrentlyLoggingIn
                onClicked: group.login()
            }
            BusyIndicator {
                Layout.preferredHeight: 32
                Layout.preferredWidth: 32
                running: uploader.isCurrentlyLoggingIn
                visible: running
            }
            Switch {
                id: autoSwitch
                objectName: "autoLoginSwitch"
                text: "Auto"
                ToolTip.visible: hovered
                ToolTip.text: "If set, login is automatically attempted when the program starts"
            }
        }
        Label { text: "Automatically upload at [packets]" }
        SpinBox {
            id: thresholdSpin
            objectName: "uploadThresholdSpin"
            from: 5
            to: 20
            stepSize: 1
            value: 5
        }
        Button {
            text: "Force upload"
            onClicked: uploader.upload()
        }
    }
}
