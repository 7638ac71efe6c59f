#pragma once

#include "ToolCommandLine.h"

#include "tracking/StationPosition.h"

#include <QDateTime>
#include <QString>

// The command line of tidewatch-predict.
struct PredictOptions {
    enum class Mode { Position, Range, Passes };
    enum class Format { Text, JsonLines };

    QString tlePath;
    long satId = 0;
    // Longitude as users write it, east-positive; the station position
    // counts west.
    double latitudeDeg = 0.0;
    double eastLongitudeDeg = 0.0;
    double altitudeM = 0.0;
    Mode mode = Mode::Position;
    QDateTime at;
    QDateTime from;
    QDateTime to;
    double stepS = 0.0;
    int passCount = 0;
    double baseFrequencyHz = 437345000.0;
    Format format = Format::Text;
    // Times are written in the local time zone instead of UTC.
    bool local = false;

    StationPosition station() const { return StationPosition{latitudeDeg, -eastLongitudeDeg, altitudeM}; }
    // The first time asked for.
    QDateTime firstTime() const { return mode == Mode::Range ? from : at; }

    static void describe(ToolCommandLine& commandLine);
    // Reads the parsed options; false with `error` naming the option and
    // what it accepts.
    bool read(const ToolCommandLine& commandLine, QString& error);

    // The longest table one run prints.
    static constexpr long kMaxRows = 1000000;
    static constexpr int kMaxPasses = 1000;

private:
    bool readStation(const ToolCommandLine& commandLine, QString& error);
    bool readMode(const ToolCommandLine& commandLine, QString& error);
};
