/*
 * Validates a pair of element lines, converts it to an ElementSet, and translates catalogue
 * numbers to and from their five-character form. check works from cheap to costly: length, fixed
 * characters, equal catalogue columns, checksums, then the value of each field. check and parse
 * share readFields, so a pair that passes check also parses in full. parse does not repeat the
 * other tests, so callers run check first.
 */
#include "tracking/TwoLineElements.h"

#include "tracking/TleFieldReader.h"
#include "tracking/TleLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr char kAlpha5Letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr long kAlpha5FirstValue = 10;
constexpr long kAlpha5Step = 10000;
// The number written Z9999: 33 * 10000 + 9999.
constexpr long kLargestCatalogueNumber = 339999;
// Above any orbit that clears the atmosphere (about 16.5 a day at 150 km).
constexpr double kMaxMeanMotionRevPerDay = 20.0;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string field(const std::string& line, TleField f) {
    // substr throws when the first column lies beyond the end of the line, so callers must have
    // established the length.
    return line.substr(static_cast<size_t>(f.first), static_cast<size_t>(f.last - f.first + 1));
}

std::string withoutSpaces(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c != ' ') {
            result.push_back(c);
        }
    }
    return result;
}

// Columns are indexed without a bounds test; the length test in check has to come first.
template <size_t N> bool allAre(const std::string& line, const int (&columns)[N], bool (*accept)(char)) {
    for (int column : columns) {
        if (!accept(line[static_cast<size_t>(column)])) {
            return false;
        }
    }
    return true;
}

bool isSpace(char c) {
    return c == ' ';
}
bool isPoint(char c) {
    return c == '.';
}

bool line1Holds(const std::string& line) {
    using namespace TleLayout;
    return line[0] == '1' && allAre(line, kLine1Spaces, isSpace) &&
           line[kClassificationColumn] == kUnclassified && allAre(line, kLine1Points, isPoint) &&
           line[kEphemerisTypeColumn] == kEphemerisTypeZero && allAre(line, kLine1Digits, isDigit);
}

bool line2Holds(const std::string& line) {
    using namespace TleLayout;
    return line[0] == '2' && allAre(line, kLine2Spaces, isSpace) && allAre(line, kLine2Points, isPoint) &&
           allAre(line, kLine2Digits, isDigit);
}

bool checksumHolds(const std::string& line) {
    // The column has already been proved a digit by line1Holds or line2Holds, which check
    // evaluates earlier.
    return TwoLineElements::checksum(line) == line[TleLayout::kChecksumColumn] - '0';
}

// The fields of a pair, each read in the form the format defines; nothing
// when one of them is in another form or outside the range an orbit of the
// Earth can have: an epoch day from 1 to 366.99..., angles within a turn
// (inclination within half a turn), eccentricity below 1, a mean motion of
// more than 0 and at most 20 revolutions a day.
std::optional<ElementSet> readFields(const std::string& line1, const std::string& line2) {
    using namespace TleLayout;
    using R = TleFieldReader;
    const std::optional<long> year = R::integer(line1, kEpochYear);
    const std::optional<double> epochDay = R::decimal(line1, kEpochDay);
    const std::optional<double> meanMotionDot = R::decimal(line1, kMeanMotionDot);
    const std::optional<double> meanMotionDdot = R::exponential(line1, kMeanMotionDdot);
    const std::optional<double> bstar = R::exponential(line1, kBstar);
    const std::optional<long> elementSetNumber = R::integer(line1, kElementSetNumber);
    const std::optional<double> inclination = R::decimal(line2, kInclination);
    const std::optional<double> rightAscension = R::decimal(line2, kRightAscension);
    const std::optional<double> eccentricity = R::assumedDecimal(line2, kEccentricity);
    const std::optional<double> argumentOfPerigee = R::decimal(line2, kArgumentOfPerigee);
    const std::optional<double> meanAnomaly = R::decimal(line2, kMeanAnomaly);
    const std::optional<double> meanMotion = R::decimal(line2, kMeanMotion);
    const std::optional<long> revolutionNumber = R::integer(line2, kRevolutionNumber);
    // An empty optional means a malformed field, which is different from a legitimate zero, so one
    // is enough to reject the pair.
    if (!year || !epochDay || !meanMotionDot || !meanMotionDdot || !bstar || !elementSetNumber ||
        !inclination || !rightAscension || !eccentricity || !argumentOfPerigee || !meanAnomaly ||
        !meanMotion || !revolutionNumber) {
        return std::nullopt;
    }
    const auto angle = [](double deg, double maxDeg) { return deg >= 0.0 && deg <= maxDeg; };
    // Both angle limits are inclusive, so 360.0000 is accepted. Eccentricity needs no lower bound
    // because assumedDecimal accepts no sign.
    const bool physical = *epochDay >= 1.0 && *epochDay < 367.0 && angle(*inclination, 180.0) &&
                          angle(*rightAscension, 360.0) && angle(*argumentOfPerigee, 360.0) &&
                          angle(*meanAnomaly, 360.0) && *eccentricity < 1.0 && *meanMotion > 0.0 &&
                          *meanMotion <= kMaxMeanMotionRevPerDay;
    if (!physical) {
        return std::nullopt;
    }
    ElementSet set;
    set.catalogueNumber = TwoLineElements::decodeCatalogueNumber(field(line1, kCatalogueNumber));
    // The designator is padded to eight columns; "98067A  " is stored as "98067A".
    set.designator = withoutSpaces(field(line1, kDesignator));
    // Two-digit years: 57 to 99 are 1957 to 1999, 00 to 56 are 2000 to 2056.
    set.epochYear = static_cast<int>(*year < 57 ? 2000 + *year : 1900 + *year);
    set.epochDayOfYear = *epochDay;
    set.meanMotionDotRevPerDay2 = *meanMotionDot;
    set.meanMotionDdotRevPerDay3 = *meanMotionDdot;
    set.bstar = *bstar;
    set.elementSetNumber = static_cast<int>(*elementSetNumber);
    set.inclinationDeg = *inclination;
    set.rightAscensionDeg = *rightAscension;
    set.eccentricity = *eccentricity;
    set.argumentOfPerigeeDeg = *argumentOfPerigee;
    set.meanAnomalyDeg = *meanAnomaly;
    set.meanMotionRevPerDay = *meanMotion;
    set.revolutionNumber = *revolutionNumber;
    return set;
}

} // namespace

// Digits count at face value, a minus sign as 1 and everything else as 0, modulo 10. The field
// "-11606-4" adds 1+1+1+6+0+6+1+4 = 20. The checksum column itself is left out of the sum.
int TwoLineElements::checksum(const std::string& line) {
    int sum = 0;
    const size_t end = std::min(line.size(), static_cast<size_t>(TleLayout::kChecksumColumn));
    for (size_t i = 0; i < end; ++i) {
        if (isDigit(line[i])) {
            sum += line[i] - '0';
        } else if (line[i] == '-') {
            sum += 1;
        }
    }
    return sum % 10;
}

bool TwoLineElements::check(const std::string& line1, const std::string& line2) {
    const auto length = static_cast<size_t>(TleLayout::kLineLength);
    // Everything below indexes columns up to 68. Longer lines pass, and the extra columns are
    // ignored.
    if (line1.size() < length || line2.size() < length) {
        return false;
    }
    // The catalogue columns are compared as text, so the two lines must spell the number
    // identically, padding included.
    return line1Holds(line1) && line2Holds(line2) &&
           field(line1, TleLayout::kCatalogueNumber) == field(line2, TleLayout::kCatalogueNumber) &&
           checksumHolds(line1) && checksumHolds(line2) && readFields(line1, line2).has_value();
}

ElementSet TwoLineElements::parse(const std::string& line1, const std::string& line2) {
    // A pair that readFields rejects becomes a default ElementSet, with nothing to tell the caller
    // so.
    return readFields(line1, line2).value_or(ElementSet{});
}

// The first character carries the ten-thousands and the other four the rest: "25544" is 2 * 10000
// + 5544, "T0001" is 27 * 10000 + 1. Any other form gives -1.
long TwoLineElements::decodeCatalogueNumber(const std::string& text) {
    if (text.size() != 5) {
        return -1;
    }
    long leading = 0;
    const char first = text[0];
    if (isDigit(first)) {
        leading = first - '0';
    } else if (first != ' ') {
        // strchr also finds the terminating null, which would pass as a letter after Z, so a null
        // character is excluded beforehand.
        const char* letter = first == '\0' ? nullptr : std::strchr(kAlpha5Letters, first);
        if (letter == nullptr) {
            return -1;
        }
        leading = kAlpha5FirstValue + (letter - kAlpha5Letters);
    }
    long rest = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            // Spaces are accepted as padding while the value is still zero: "    5" is 5, but a
            // space after a nonzero digit is an error.
            rest = rest * 10 + (text[i] - '0');
        } else if (text[i] == ' ' && rest == 0) {
            continue;
        } else {
            return -1;
        }
    }
    return leading * kAlpha5Step + rest;
}

std::string TwoLineElements::encodeCatalogueNumber(long catalogueNumber) {
    // The range limit keeps the letter index below within kAlpha5Letters.
    if (catalogueNumber < 0 || catalogueNumber > kLargestCatalogueNumber) {
        return std::string();
    }
    // 270001 has leading part 27, index 17 in the letters, and becomes "T0001"; 5 becomes "00005".
    const long leading = catalogueNumber / kAlpha5Step;
    std::string text(1, leading < kAlpha5FirstValue ? static_cast<char>('0' + leading)
                                                    : kAlpha5Letters[leading - kAlpha5FirstValue]);
    const long rest = catalogueNumber % kAlpha5Step;
    // Going through fixed divisors writes four digits every time, so a rest of 45 comes out as
    // "0045".
    for (long divisor = 1000; divisor > 0; divisor /= 10) {
        text.push_back(static_cast<char>('0' + (rest / divisor) % 10));
    }
    return text;
}
