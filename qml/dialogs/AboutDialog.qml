import QtQuick 2.15

MessageBox {
    objectName: "aboutDialog"
    title: "About GND Client Software"
    iconKind: "information"
    text: "This program was created for the purpose of tracking and collecting telemetry from KELP-1, KELP-P and VEX-1."
          + " Questions, reports and ideas are welcome on the KELP-1 Team's ground-station mailing list."
          + "\n\nVersion: 1.2.0-2"
}
