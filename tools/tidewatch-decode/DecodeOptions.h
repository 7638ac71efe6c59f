#pragma once

#include "app/SatelliteChanger.h"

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
    // An 8-bit I/Q recording at 250000 samples/s to demodulate instead of
    // frame files; empty for none.
    QString iqPath;
    // A mono recording of a receiver's audio to demodulate instead of frame
    // files; empty for none.
    QString wavPath;
    // Where the signal lies in the recording, Hz from its centre.
    int offsetHz = 0;
    bool help = false;

    // Reads the whole argument list, program name first. On failure `error`
    // says what is wrong.
    static bool parse(const QStringList& arguments, DecodeOptions& options, QString& error);
    static QString helpText();
};
