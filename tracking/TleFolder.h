#pragma once

#include <QDateTime>
#include <QString>

// File names inside the element-set folder.
class TleFolder {
public:
    // The folder ends with "/" or is empty (the working directory).
    explicit TleFolder(const QString& folder) : folder_(folder) {}

    // One downloaded copy per six-hour slot of the UTC day:
    // <folder>yyyyMMdd<N>.txt with N = hour / 6 + 1.
    QString datedPath(const QDateTime& time) const;
    // Elements the operator keeps by hand, and the last good download.
    QString manualPath() const;
    QString trackingDataPath(const QString& filePrefix) const;

private:
    QString folder_;
};
