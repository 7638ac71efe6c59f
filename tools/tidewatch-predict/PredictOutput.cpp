#include "PredictOutput.h"

#include "tracking/DayNumber.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QList<int> kPositionWidths{20, 9, 10, 16, 14, 16};
const QList<int> kPassWidths{20, 20, 20, 14, 12, 12};

} // namespace

QString PredictOutput::timeText(double dayNumber) {
    const qint64 ms = DayNumber::toUnixMs(dayNumber);
    const QDateTime time = QDateTime::fromMSecsSinceEpoch((ms + 500) / 1000 * 1000, Qt::UTC);
    return time.toString(Qt::ISODate);
}

void PredictOutput::header(const QStringList& columns, const QList<int>& widths) {
    if (headerWritten_) {
        return;
    }
    headerWritten_ = true;
    for (int i = 0; i < columns.size(); ++i) {
        out_ << (i == 0 ? columns[i].leftJustified(widths[i]) : " " + columns[i].rightJustified(widths[i]));
    }
    out_ << '\n';
}

void PredictOutput::position(const Position& p) {
    if (format_ == PredictOptions::Format::JsonLines) {
        const QJsonObject row{{"time", timeText(p.day)},         {"azimuth", p.azimuthDeg},
                              {"elevation", p.elevationDeg},     {"range_rate_km_s", p.rangeRateKmPerS},
                              {"doppler100_hz", p.doppler100Hz}, {"downlink_hz", p.downlinkHz}};
        out_ << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    header({"time", "azimuth", "elevation", "range_rate_km_s", "doppler100_hz", "downlink_hz"},
           kPositionWidths);
    const QList<int>& w = kPositionWidths;
    out_ << timeText(p.day).leftJustified(w[0]) << ' '
         << QString::number(p.azimuthDeg, 'f', 2).rightJustified(w[1]) << ' '
         << QString::number(p.elevationDeg, 'f', 2).rightJustified(w[2]) << ' '
         << QString::number(p.rangeRateKmPerS, 'f', 4).rightJustified(w[3]) << ' '
         << QString::number(p.doppler100Hz, 'f', 1).rightJustified(w[4]) << ' '
         << QString::number(p.downlinkHz, 'f', 1).rightJustified(w[5]) << '\n';
}

void PredictOutput::pass(const PassListing::Pass& p) {
    if (format_ == PredictOptions::Format::JsonLines) {
        const QJsonObject row{{"aos", timeText(p.aosDay)},      {"los", timeText(p.losDay)},
                              {"max_time", timeText(p.maxDay)}, {"max_elevation", p.maxElevationDeg},
                              {"aos_azimuth", p.aosAzimuthDeg}, {"los_azimuth", p.losAzimuthDeg}};
        out_ << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    header({"aos", "los", "max_time", "max_elevation", "aos_azimuth", "los_azimuth"}, kPassWidths);
    const QList<int>& w = kPassWidths;
    out_ << timeText(p.aosDay).leftJustified(w[0]) << ' ' << timeText(p.losDay).rightJustified(w[1]) << ' '
         << timeText(p.maxDay).rightJustified(w[2]) << ' '
         << QString::number(p.maxElevationDeg, 'f', 2).rightJustified(w[3]) << ' '
         << QString::number(p.aosAzimuthDeg, 'f', 2).rightJustified(w[4]) << ' '
         << QString::number(p.losAzimuthDeg, 'f', 2).rightJustified(w[5]) << '\n';
}
