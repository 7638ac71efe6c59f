#include "app/SettingsTable.h"

namespace {

// The tracker's satellite until the operator chooses one: KELP-P. Its
// catalogue number is set by the deployment; until then a number from the
// analysts' range 80000-89999, which no launched object carries.
constexpr qlonglong kKelpPCatalogueNumber = 80001;

// The serial port a radio or rotator most often appears as.
#ifdef Q_OS_WIN
const char* const kDefaultSerialPort = "COM 6";
#else
const char* const kDefaultSerialPort = "/dev/ttyUSB0";
#endif

// Shown in the password field until a password is typed or stored.
const char* const kPasswordPlaceholder = "password";

// "Save settings on exit": 0 Always, 1 Never, 2 Ask.
constexpr int kAskOnExit = 2;

QVariant text(const char* value) {
    return QVariant(QString::fromUtf8(value));
}

} // namespace

const std::vector<SettingsGroup>& SettingsTable::groups() {
    using Kind = SettingsKey::Kind;
    static const std::vector<SettingsGroup> table = {
        {"Soundcard", {{"deviceName", "sdn", text("")}}},
        {"Tracking",
         {{"satelliteId", "tsi", QVariant(kKelpPCatalogueNumber)},
          {"stationLat", "tsla", text("47,48675"), Kind::Coordinate},
          // West positive: the default station lies 19.04804° east.
          {"stationLon", "tslo", text("-19,04804"), Kind::Coordinate},
          {"stationElev", "tse", QVariant(275)}}},
        {"SDR",
         {{"offsets", "sdroffs", text("0,0,0")},
          // Hundredths of a ppm, as the interface's spin box counts them.
          {"PPM", "sdrppm", QVariant(0)},
          {"gain", "sdrgain", QVariant(0)},
          {"automaticDFTracking", "sdradft", QVariant(false)}}},
        {"Radio",
         {{"COMPort", "racp", text(kDefaultSerialPort)},
          {"baudRate", "rabr", QVariant(4800)},
          {"offsets", "raoffs", text("0,0,0")},
          {"model", "ram", text("FT-817")},
          {"shouldRadioTurnOn", "rasrto", QVariant(false)},
          {"kelpRadio5VOutSwitchOn", "rakr5voso", QVariant(false)}}},
        {"Rotator",
         {{"COMPort", "rocp", text(kDefaultSerialPort)},
          {"baudRate", "robr", QVariant(4800)},
          {"model", "rom", text("G5500")},
          {"canDo180Elev", "rocde", QVariant(false)},
          {"azStopPoint", "roazsp", QVariant(0)},
          {"shouldPark", "rosp", QVariant(false)},
          {"parkingAz", "ropaz", QVariant(0)},
          {"parkingElev", "ropelev", QVariant(90)}}},
        {"Misc",
         {{"newPacketsAtEnd", "mnpae", QVariant(false)},
          {"saveSettingsOnExit", "mssoe", QVariant(kAskOnExit)},
          {"satelliteIndex", "msatidx", QVariant(1)},
          {"spectogramSDRSensitivity", "msssdrs", QVariant(100)}}},
        {"Upload",
         {{"username", "uu", text("username")},
          {"password", "up", text(kPasswordPlaceholder), Kind::Password},
          {"storePassword", "usp", QVariant(false)},
          {"autoLogin", "ual", QVariant(false)},
          {"automaticUploadFrequency", "uauf", QVariant(5)}}},
    };
    return table;
}
