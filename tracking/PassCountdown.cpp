/*
 * Subtracts the current time from an event's day number in whole seconds, then returns either a
 * fixed message or a clock text.
 */
#include "tracking/PassCountdown.h"

#include "tracking/DayNumber.h"

int64_t PassCountdown::secondsUntil(double dayNumber, int64_t nowUnixMs) {
    return DayNumber::toUnixSeconds(dayNumber) - nowUnixMs / 1000;
}

QString PassCountdown::aosText(double aosDayNumber, int64_t nowUnixMs) {
    const int64_t seconds = secondsUntil(aosDayNumber, nowUnixMs);
    // Zero seconds still shows 00:00:00; the message starts at -1.
    return seconds < 0 ? QStringLiteral("We have signal") : clockText(seconds);
}

QString PassCountdown::losText(double losDayNumber, int64_t nowUnixMs) {
    const int64_t seconds = secondsUntil(losDayNumber, nowUnixMs);
    return seconds < 0 ? QStringLiteral("We don't have signal") : clockText(seconds);
}

QString PassCountdown::clockText(int64_t seconds) {
    const QLatin1Char zero('0');
    // Hours are not wrapped into days: 90061 seconds gives 25:01:01.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, zero)
        .arg((seconds / 60) % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}
