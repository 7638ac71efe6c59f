#pragma once

#include "PassListing.h"
#include "PredictOptions.h"

#include <QTextStream>

// Writes positions and passes as tables with headers or as JSON lines,
// times in ISO 8601 in UTC or, when asked, in local time with its offset.
class PredictOutput {
public:
    struct Position {
        double day;
        double azimuthDeg;
        double elevationDeg;
        double rangeRateKmPerS;
        double doppler100Hz;
        double downlinkHz;
    };

    PredictOutput(QTextStream& out, const PredictOptions& options)
        : out_(out), format_(options.format), local_(options.local) {}

    void position(const Position& position);
    void pass(const PassListing::Pass& pass);

    // ISO 8601 to the nearest second: UTC ("Z") or local time with its offset.
    static QString timeText(double dayNumber, bool local = false);

private:
    QString time(double dayNumber) const { return timeText(dayNumber, local_); }
    void header(const QStringList& columns, const QList<int>& widths);

    QTextStream& out_;
    PredictOptions::Format format_;
    bool local_;
    bool headerWritten_ = false;
};
