#pragma once

#include "PassListing.h"
#include "PredictOptions.h"

#include <QTextStream>

// Writes positions and passes as aligned text or as JSON lines.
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

    PredictOutput(QTextStream& out, PredictOptions::Format format) : out_(out), format_(format) {}

    void position(const Position& position);
    void pass(const PassListing::Pass& pass);

    // ISO 8601 UTC to the second.
    static QString timeText(double dayNumber);

private:
    void header(const QStringList& columns, const QList<int>& widths);

    QTextStream& out_;
    PredictOptions::Format format_;
    bool headerWritten_ = false;
};
