/*
 * Formats one tick's values as labelled text lines.
 */
#include "tracking/TrackingData.h"

#include <QTextStream>

QString TrackingData::fileText() const {
    QString text;
    QTextStream stream(&text);
    // The casts drop fractions of a hertz and avoid the stream's six-digit notation, which would
    // print 145800000.0 as 1.458e+08.
    stream << "AZ: " << azimuthDeg << '\n'
           << "EL: " << elevationDeg << '\n'
           << "DL: " << static_cast<qint64>(downlinkHz) << '\n'
           << "UL: " << static_cast<qint64>(uplinkHz) << '\n'
           << "Doppler@100MHz: " << doppler100Hz << '\n'
           << "AOS: " << aosText << '\n'
           << "LOS: " << losText;
    stream.flush();
    return text;
}
