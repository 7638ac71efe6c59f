#pragma once

#include <QString>

#include <cstdint>

// The countdown texts to the next acquisition and loss of signal.
class PassCountdown {
public:
    // "We have signal" once the AOS lies in the past, else "hh:mm:ss".
    static QString aosText(double aosDayNumber, int64_t nowUnixMs);
    // "We don't have signal" once the LOS lies in the past, else "hh:mm:ss".
    static QString losText(double losDayNumber, int64_t nowUnixMs);
    // Hours, minutes and seconds, each at least two digits.
    static QString clockText(int64_t seconds);

private:
    static int64_t secondsUntil(double dayNumber, int64_t nowUnixMs);
};
