import QtQuick 2.15
import station.widgets 1.0

Spectogram {
    objectName: "spectogramObject"
    property string band: (inSDRMode ? "SDR " : inRadioMode ? "radio " : "unset ")
                          + minimumFrequency + " Hz to " + maximumFrequency + " Hz"
}
