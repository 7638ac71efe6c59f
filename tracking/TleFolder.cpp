/*
 * Builds file paths by appending names directly to the folder text.
 */
#include "tracking/TleFolder.h"

QString TleFolder::datedPath(const QDateTime& time) const {
    const QDateTime utc = time.toUTC();
    // Integer division gives slots 1 to 4: 13:40 UTC falls in 13 / 6 + 1 = 3.
    const int slot = utc.time().hour() / 6 + 1;
    return folder_ + utc.toString(QStringLiteral("yyyyMMdd")) + QString::number(slot) +
           QStringLiteral(".txt");
}

QString TleFolder::manualPath() const {
    return folder_ + QStringLiteral("manual.txt");
}

QString TleFolder::trackingDataPath(const QString& filePrefix) const {
    return folder_ + filePrefix + QStringLiteral("_trackingdata.txt");
}
