#pragma once

#include <QString>
#include <QStringList>

// The command line of tidewatch-station: which devices to start. Values the
// command line leaves out come from the settings store.
struct StationOptions {
    // A device as MODEL:PORT (the port of a Hamlib daemon is host:port).
    struct Device {
        QString model;
        QString port;
        bool isSet() const { return !model.isEmpty(); }
    };

    // kelp1, kelpp or vex1; empty for the satellite of the settings.
    QString satellite;
    // The SDR: a dongle by its index, an rtl_tcp server or a recording.
    int sdrIndex = -1;
    QString rtlTcpHost;
    quint16 rtlTcpPort = 0;
    QString iqPath;
    QString audioDevice;
    QString gndHost;
    quint16 gndPort = 0;
    QString serialReceiverPort;
    bool track = false;
    // Track from the element sets of tle/manual.txt without fetching any.
    bool manualElements = false;
    Device radio;
    Device rotator;
    bool upload = false;
    // The upload password in a file (its first line) instead of the keyring.
    QString uploadPasswordFile;
    // Authorities trusted besides the system's, for a collection server with
    // a private certificate (PEM).
    QString uploadCaFile;
    // 0 runs until a signal ends the run.
    double durationS = 0.0;
    bool keepGoing = false;
    bool help = false;

    bool usesSdr() const { return sdrIndex >= 0 || !rtlTcpHost.isEmpty() || !iqPath.isEmpty(); }

    // Reads the whole command line, program name first. On failure `error`
    // says what is wrong.
    static bool parse(const QStringList& arguments, StationOptions& options, QString& error);
    static QString helpText();

    // In the order of the satellite index of the settings.
    static const QStringList kSatellites;
    static const QStringList kRadioModels;
    static const QStringList kRotatorModels;
};
