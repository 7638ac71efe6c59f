import QtQuick 2.15
import QtQuick.Controls 2.15

// An interface without the waterfall the station connects its receivers to.
ApplicationWindow {
    visible: true
    width: 200
    height: 100
}
