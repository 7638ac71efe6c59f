#pragma once

#include "RecordingDoppler.h"
#include "ToolCommandLine.h"

#include "app/SatelliteChanger.h"
#include "frontends/sources/IqSampleFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The command line of tidewatch-decode.
struct DecodeOptions {
    enum class Format { Text, JsonLines };

    SatelliteChanger::Satellites satellite = SatelliteChanger::Satellites::KELP1;
    Format format = Format::Text;
    QString downloadsFolder = QStringLiteral("downloads");
    // Frames go the way a front-end hands them over instead of the manual input's.
    bool asReceived = false;
    // Files in order; "-" or none is standard input.
    QStringList inputs;
    // An I/Q recording to demodulate instead of frame files ("-" for
    // standard input); empty for none.
    QString iqPath;
    // A mono recording of a receiver's audio to demodulate instead of frame
    // files; empty for none.
    QString wavPath;
    IqSampleFormat iqFormat = IqSampleFormat::Cu8;
    // The recording's rate; 0 for a WAV header's rate or else 250000.
    double sampleRateHz = 0.0;
    // Where the signal lies in the recording, Hz from its centre, unless it
    // is to be found in the recording's spectrum.
    int offsetHz = 0;
    bool offsetAuto = false;
    // When the recording started, or when frames without their own time
    // were received; invalid for now.
    QDateTime recordedAt;
    // Where the packet log of the run is kept; empty for nowhere.
    QString outputLog;
    // The recording's Doppler shift is followed from an element set.
    bool dopplerTracking = false;
    RecordingDopplerSettings doppler;

    static void describe(ToolCommandLine& commandLine);
    // Reads the parsed options; false with `error` naming the option and
    // what it accepts.
    bool read(const ToolCommandLine& commandLine, QString& error);

private:
    bool readRecording(const ToolCommandLine& commandLine, QString& error);
    bool readDoppler(const ToolCommandLine& commandLine, QString& error);
};
