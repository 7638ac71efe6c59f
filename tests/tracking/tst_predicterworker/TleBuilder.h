#pragma once

#include <QDateTime>
#include <QString>

// Writes a checked two-line element set for an orbit made for a test.
struct TleBuilder {
    long satId = 99001;
    QDateTime epoch = QDateTime::currentDateTimeUtc();
    double inclinationDeg = 51.6;
    double rightAscensionDeg = 120.0;
    double eccentricity = 0.0005;
    double argumentOfPerigeeDeg = 90.0;
    double meanAnomalyDeg = 0.0;
    double meanMotionRevPerDay = 15.5;
    double meanMotionDotRevPerDay2 = 0.00001;

    QString line1() const;
    QString line2() const;
    // Name line, line 1 and line 2, each ended by a newline.
    QByteArray entry(const QString& name = QStringLiteral("TEST SAT")) const;
};
