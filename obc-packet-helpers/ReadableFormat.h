#pragma once

#include <QString>

namespace k1obc {

// The number and time forms shared by every readable text of the packets and
// of the downloaded files.
class ReadableFormat {
public:
    // An on-board time stamp taken as signed seconds since 1970-01-01 UTC, as
    // ISO 8601 UTC text ending in Z: 1614600000 is 2021-03-01T12:00:00Z. The
    // values from 2^31 up are before 1970 (0x80000000 is
    // 1901-12-13T20:45:52Z, 0xffffffff is 1969-12-31T23:59:59Z) and keep the
    // same four-digit-year form.
    static QString isoTimestamp(quint32 timestamp);

    // A fractional value in the shortest general form with at most 6
    // significant digits: 25, -0.5, 3383.81.
    static QString fraction(double value);

    // A signed count of tenths: -123 is -12.3, 250 is 25.
    static QString tenths(int raw) { return fraction(raw / 10.0); }

    // A signed count of thousandths: 21500 is 21.5.
    static QString thousandths(int raw) { return fraction(raw / 1000.0); }

    // Lower-case hexadecimal without prefix.
    static QString hex(uint value) { return QString::number(value, 16); }
};

} // namespace k1obc
