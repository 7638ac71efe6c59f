import QtQuick 2.15
import "../dialogs"

// Every message the Settings page shows when a device or service fails.
Item {
    id: dialogs
    signal passwordStorageAnswered(bool store)

    property alias trackingNeverVisible: trackingNeverVisible
    property alias trackingDecayed: trackingDecayed
    property alias noTle: noTle
    property alias audioDeviceDisconnected: audioDeviceDisconnected
    property alias soundcardFailed: soundcardFailed
    property alias sdrDisconnected: sdrDisconnected
    property alias invalidSdrDevice: invalidSdrDevice
    property alias sdrNotStarted: sdrNotStarted
    property alias noSdrDeviceChosen: noSdrDeviceChosen
    property alias invalidLongitude: invalidLongitude
    property alias invalidLatitude: invalidLatitude
    property alias radioSerialError: radioSerialError
    property alias rotatorSerialError: rotatorSerialError
    property alias invalidCredentials: invalidCredentials
    property alias serverDown: serverDown
    property alias uploadTimedOut: uploadTimedOut
    property alias passwordStorage: passwordStorage

    MessageBox {
        id: trackingNeverVisible
        objectName: "trackingNeverVisibleDialog"
        title: "Error with tracking the satellite"
        text: "It appears that the satellite is never visible from your station.\n\n                    Try updating the TLE and changing the parameters of your station."
    }
    MessageBox {
        id: trackingDecayed
        objectName: "trackingDecayedDialog"
        title: "Error with tracking the satellite"
        text: "It appears that the satellite has decayed.\nTry updating the TLE."
    }
    MessageBox {
        id: noTle
        objectName: "noTleDialog"
        title: "Error with tracking the satellite"
        text: "Loading the satellite's TLE from the TLE source (https://celestrak.org/NORAD/elements/active.txt, or the element host set for this station) and from a local file in the \"tle\" folder both failed."
              + "\nIf the server is unreachable, rename one of the previous TLE files to \"manual.txt\" and try enabling tracking."
              + "\n\nIt is possible that the satellite ID currently in use is not be valid. Set a new value, if that is the case!"
    }
    MessageBox {
        id: audioDeviceDisconnected
        objectName: "audioDeviceDisconnectedDialog"
        title: "Error with audio device"
        text: "The audio device has been disconnected.\nPlease verify that it is connected properly and retry the operation."
    }
    MessageBox {
        id: soundcardFailed
        objectName: "soundcardFailedDialog"
        title: "Error with sound card"
        text: "We couldn't start the audio input device.\nPlease verify that audio input is configured correctly on your computer and it supports 44100Hz, then retry the operation."
    }
    MessageBox {
        id: sdrDisconnected
        objectName: "sdrDisconnectedDialog"
        title: "Error with SDR - SDR has been disconnected"
        text: "The SDR has been disconnected.\nPlease verify that it is connected properly and is not used by any other process."
    }
    MessageBox {
        id: invalidSdrDevice
        objectName: "invalidSdrDeviceDialog"
        title: "Error with SDR - Invalid device"
        text: "You have attempted to start a non-existent SDR device. Please refresh the device list and try again."
    }
    MessageBox {
        id: sdrNotStarted
        objectName: "sdrNotStartedDialog"
        title: "Error with SDR - Couldn't start SDR"
        text: "We couldn't start the SDR.\nPlease verify that it is connected properly and is not used by any other process.\n"
              + "You may need to install some drivers and configure the device.\n\n"
              + "On Linux, make sure the dongle's DVB-T kernel driver is not claiming it (blacklist dvb_usb_rtl28xxu) and that your user may access the USB device (the rtl-sdr package installs the udev rules)."
              + "\n\nYou may also need to refresh the device list."
    }
    MessageBox {
        id: noSdrDeviceChosen
        objectName: "noSdrDeviceChosenDialog"
        title: "Error with SDR - No device chosen"
        text: "Please pick a device before starting the operation."
    }
    MessageBox {
        id: invalidLongitude
        objectName: "invalidLongitudeDialog"
        title: "Invalid longitude"
        text: "Only a value between 0 and 180 can be set for longitude."
    }
    MessageBox {
        id: invalidLatitude
        objectName: "invalidLatitudeDialog"
        title: "Invalid latitude"
        text: "Only a value between 0 and 90 can be set for latitude."
    }
    MessageBox {
        id: radioSerialError
        objectName: "radioSerialErrorDialog"
        iconKind: "warning"
        title: "Serial port error"
        text: "An error has occurred during the communcation with the radio serial port."
              + "\nThe communication has been terminated."
              + "\nPlease make sure that the radio and the port are connected properly, and that the port is not being used."
    }
    MessageBox {
        id: rotatorSerialError
        objectName: "rotatorSerialErrorDialog"
        iconKind: "warning"
        title: "Serial port error"
        text: "An error has occurred during the communcation with the rotator serial port."
              + "\nThe communication has been terminated."
              + "\nPlease make sure that the rotator and the port are connected properly, and that the port is not being used."
    }
    MessageBox {
        id: invalidCredentials
        objectName: "invalidCredentialsDialog"
        title: "Invalid credentials"
        text: "You have provided an invalid username/password pair!"
    }
    MessageBox {
        id: serverDown
        objectName: "serverDownDialog"
        title: "Our server is down"
        text: "Our server appears to be down.\n\nIf the problem persists, please get in contact with us!"
    }
    MessageBox {
        id: uploadTimedOut
        objectName: "uploadTimedOutDialog"
        title: "Operation timed out"
        text: "The operation towards our server has timed out.\nPlease ensure the problem is not on your end and try again."
              + "\n\nIf you believe the issue is on our end, please get in contact with us!"
    }
    MessageBox {
        id: passwordStorage
        objectName: "passwordStorageDialog"
        title: "Confirm password storage"
        text: "Do you want your password to be stored with your settings?\nIt is kept in your desktop's keyring, never in the settings file."
        iconKind: "question"
        buttons: ["Yes", "No"]
        onYes: dialogs.passwordStorageAnswered(true)
        onNo: dialogs.passwordStorageAnswered(false)
        onRejected: dialogs.passwordStorageAnswered(false)
    }
}
