/*
 * Implements the shared time and number forms as stateless functions.
 */
#include "obc-packet-helpers/ReadableFormat.h"

#include <QDateTime>

namespace k1obc {

QString ReadableFormat::isoTimestamp(quint32 timestamp) {
    // The narrowing cast must come before widening: 0xffffffff becomes -1 this way, while widening
    // it directly would give 4294967295, a date in 2106.
    const qint64 signedSeconds = static_cast<qint32>(timestamp);
    return QDateTime::fromSecsSinceEpoch(signedSeconds, Qt::UTC).toString(Qt::ISODate);
}

QString ReadableFormat::fraction(double value) {
    return QString::number(value, 'g', 6);
}

} // namespace k1obc
