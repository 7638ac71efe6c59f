/*
 * Formats predicted positions and passes as JSON lines or as an aligned text table. Both row
 * functions turn day numbers into time texts and pick the form; in text form they hand their
 * column widths to header(), which prints the headings ahead of the first row only. JSON rows
 * carry the angles and frequencies unrounded, while the table cuts them to fixed decimals.
 */
#include "PredictOutput.h"

#include "tracking/DayNumber.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Times take 20 characters in UTC ("2024-03-15T18:00:00Z"), 25 with an
// offset ("2024-03-15T19:00:00+01:00").
int timeWidth(bool local) {
    return local ? 25 : 20;
}

// "m:ss", or "h:mm:ss" for passes of an hour or more.
QString durationText(double seconds) {
    // Rounding the whole duration first lets seconds carry over: 59.6 s becomes 60 and prints as
    // "1:00", not "0:60".
    const auto total = static_cast<qint64>(std::lround(seconds));
    const bool hours = total >= 3600;
    // Minutes are padded to two digits only after an hour: 725 s gives "12:05", 3725 s gives
    // "1:02:05".
    const QString minutes = QStringLiteral("%1:%2")
                                .arg(total / 60 % 60, hours ? 2 : 1, 10, QLatin1Char('0'))
                                .arg(total % 60, 2, 10, QLatin1Char('0'));
    return hours ? QString::number(total / 3600) + QLatin1Char(':') + minutes : minutes;
}

// A value longer than the width is not cut; it pushes the rest of its row to the right.
QString fixed(double value, int decimals, int width) {
    return QString::number(value, 'f', decimals).rightJustified(width);
}

} // namespace

QString PredictOutput::timeText(double dayNumber, bool local) {
    // Rounded to the nearest second, down for times before 1970 as well.
    const qint64 ms = DayNumber::toUnixMs(dayNumber);
    // floor() rather than a cast, which cuts towards zero: -700 ms gives -0.2 and so -1, where a
    // cast would give 0.
    const auto seconds = static_cast<qint64>(std::floor((static_cast<double>(ms) + 500.0) / 1000.0));
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    if (!local) {
        return utc.toString(Qt::ISODate);
    }
    // The offset is the one in force at that moment, so rows on either side of a clock change
    // differ. Qt writes no offset for a plain local time, hence the conversion to a fixed one.
    return utc.toOffsetFromUtc(utc.toLocalTime().offsetFromUtc()).toString(Qt::ISODate);
}

// Time columns are left-aligned, numbers right-aligned.
void PredictOutput::header(const QStringList& columns, const QList<int>& widths) {
    if (headerWritten_) {
        return;
    }
    headerWritten_ = true;
    for (int i = 0; i < columns.size(); ++i) {
        // A time column is known by its width alone, so no number column may be given the width of
        // a time.
        const bool time = widths[i] == timeWidth(local_);
        out_ << (i == 0 ? "" : " ")
             << (time ? columns[i].leftJustified(widths[i]) : columns[i].rightJustified(widths[i]));
    }
    out_ << '\n';
}

void PredictOutput::position(const Position& p) {
    if (format_ == PredictOptions::Format::JsonLines) {
        const QJsonObject row{{"time", time(p.day)},
                              {"azimuth", p.azimuthDeg},
                              {"elevation", p.elevationDeg},
                              {"range_rate_km_s", p.rangeRateKmPerS},
                              {"doppler100_hz", p.doppler100Hz},
                              {"downlink_hz", p.downlinkHz}};
        out_ << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    // The same widths serve the headings and the row, and each leaves room for its heading;
    // changing one moves both.
    const QList<int> w{timeWidth(local_), 9, 10, 16, 14, 16};
    header({"time", "azimuth", "elevation", "range_rate_km_s", "doppler100_hz", "downlink_hz"}, w);
    out_ << time(p.day).leftJustified(w[0]) << ' ' << fixed(p.azimuthDeg, 2, w[1]) << ' '
         << fixed(p.elevationDeg, 2, w[2]) << ' ' << fixed(p.rangeRateKmPerS, 4, w[3]) << ' '
         << fixed(p.doppler100Hz, 1, w[4]) << ' ' << fixed(p.downlinkHz, 1, w[5]) << '\n';
}

void PredictOutput::pass(const PassListing::Pass& p) {
    // Day numbers count in days: 0.0075 of a day is 648 s, printed as "10:48".
    const double durationS = (p.losDay - p.aosDay) * 86400.0;
    if (format_ == PredictOptions::Format::JsonLines) {
        const QJsonObject row{{"aos", time(p.aosDay)},
                              {"los", time(p.losDay)},
                              {"max_time", time(p.maxDay)},
                              {"max_elevation", p.maxElevationDeg},
                              {"aos_azimuth", p.aosAzimuthDeg},
                              {"los_azimuth", p.losAzimuthDeg},
                              {"duration_s", std::round(durationS)}};
        out_ << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    const int t = timeWidth(local_);
    // The order follows the pass, with each time beside its angle: rise, highest point, set, then
    // the duration.
    const QList<int> w{t, 6, t, 6, t, 6, 9};
    header({"AOS", "az", "maximum", "el", "LOS", "az", "duration"}, w);
    out_ << time(p.aosDay) << ' ' << fixed(p.aosAzimuthDeg, 1, w[1]) << ' ' << time(p.maxDay) << ' '
         << fixed(p.maxElevationDeg, 1, w[3]) << ' ' << time(p.losDay) << ' '
         << fixed(p.losAzimuthDeg, 1, w[5]) << ' ' << durationText(durationS).rightJustified(w[6]) << '\n';
}
