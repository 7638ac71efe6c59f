/*
 * Formats the orbit fields into the fixed columns of a two-line element set and ends each line
 * with its checksum digit.
 */
#include "TleBuilder.h"

#include "tracking/TwoLineElements.h"

#include <cmath>
#include <cstdio>

namespace {

QString withChecksum(const QString& line) {
    return line + QString::number(TwoLineElements::checksum(line.toStdString()));
}

} // namespace

QString TleBuilder::line1() const {
    const QDateTime utc = epoch.toUTC();
    // Days count from 1 with the time as a fraction: 2 January, 12:00 UTC gives 2.5, printed as
    // 002.50000000.
    const double day = utc.date().dayOfYear() + utc.time().msecsSinceStartOfDay() / 86400000.0;
    char text[96];
    std::snprintf(text, sizeof text, "1 %5sU 24001A   %02d%012.8f %c.%08ld  00000-0  10000-3 0  999",
                  TwoLineElements::encodeCatalogueNumber(satId).c_str(), utc.date().year() % 100, day,
                  meanMotionDotRevPerDay2 < 0.0 ? '-' : ' ',
                  std::lround(std::fabs(meanMotionDotRevPerDay2) * 1e8));
    return withChecksum(QString::fromLatin1(text));
}

QString TleBuilder::line2() const {
    char text[96];
    std::snprintf(text, sizeof text, "2 %5s %8.4f %8.4f %07ld %8.4f %8.4f %11.8f%5d",
                  TwoLineElements::encodeCatalogueNumber(satId).c_str(), inclinationDeg, rightAscensionDeg,
                  std::lround(eccentricity * 1e7), argumentOfPerigeeDeg, meanAnomalyDeg, meanMotionRevPerDay,
                  1);
    return withChecksum(QString::fromLatin1(text));
}

QByteArray TleBuilder::entry(const QString& name) const {
    return (name.leftJustified(24) + '\n' + line1() + '\n' + line2() + '\n').toLatin1();
}
