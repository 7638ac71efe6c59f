#pragma once

#include "tracking/StationPosition.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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
    bool help = false;

    StationPosition station() const { return StationPosition{latitudeDeg, -eastLongitudeDeg, altitudeM}; }

    // Reads the arguments after the program name. On failure `error` says
    // what is wrong.
    static bool parse(const QStringList& arguments, PredictOptions& options, QString& error);
    static QString helpText();

    // The longest table one run prints.
    static constexpr long kMaxRows = 1000000;
    static constexpr int kMaxPasses = 1000;
};
