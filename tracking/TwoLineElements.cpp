#include "tracking/TwoLineElements.h"

#include "tracking/TleLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kAlpha5Letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr long kAlpha5FirstValue = 10;
constexpr long kAlpha5Step = 10000;
constexpr long kLargestCatalogueNumber = 339999;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string field(const std::string& line, TleField f) {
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

double realField(const std::string& line, TleField f) {
    return std::atof(withoutSpaces(field(line, f)).c_str());
}

long integerField(const std::string& line, TleField f) {
    return std::atol(withoutSpaces(field(line, f)).c_str());
}

// "-11606-4" reads as -0.11606e-4: a signed five-digit mantissa after an
// assumed decimal point, then a signed power of ten.
double exponentialField(const std::string& line, TleField f) {
    const std::string text = field(line, f);
    const double mantissa = std::atof(withoutSpaces(text.substr(1, 5)).c_str()) * 1.0e-5;
    const double sign = text[0] == '-' ? -1.0 : 1.0;
    const int exponent = isDigit(text[7]) ? text[7] - '0' : 0;
    const double power = text[6] == '-' ? -exponent : exponent;
    return sign * mantissa * std::pow(10.0, power);
}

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
    return TwoLineElements::checksum(line) == line[TleLayout::kChecksumColumn] - '0';
}

} // namespace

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
    if (line1.size() < length || line2.size() < length) {
        return false;
    }
    return line1Holds(line1) && line2Holds(line2) &&
           field(line1, TleLayout::kCatalogueNumber) == field(line2, TleLayout::kCatalogueNumber) &&
           checksumHolds(line1) && checksumHolds(line2);
}

ElementSet TwoLineElements::parse(const std::string& line1, const std::string& line2) {
    using namespace TleLayout;
    ElementSet set;
    set.catalogueNumber = decodeCatalogueNumber(field(line1, kCatalogueNumber));
    set.designator = withoutSpaces(field(line1, kDesignator));
    // Two-digit years: 57 to 99 are 1957 to 1999, 00 to 56 are 2000 to 2056.
    const long year = integerField(line1, kEpochYear);
    set.epochYear = static_cast<int>(year < 57 ? 2000 + year : 1900 + year);
    set.epochDayOfYear = realField(line1, kEpochDay);
    set.meanMotionDotRevPerDay2 = realField(line1, kMeanMotionDot);
    set.meanMotionDdotRevPerDay3 = exponentialField(line1, kMeanMotionDdot);
    set.bstar = exponentialField(line1, kBstar);
    set.elementSetNumber = static_cast<int>(integerField(line1, kElementSetNumber));
    set.inclinationDeg = realField(line2, kInclination);
    set.rightAscensionDeg = realField(line2, kRightAscension);
    set.eccentricity = realField(line2, kEccentricity) * 1.0e-7;
    set.argumentOfPerigeeDeg = realField(line2, kArgumentOfPerigee);
    set.meanAnomalyDeg = realField(line2, kMeanAnomaly);
    set.meanMotionRevPerDay = realField(line2, kMeanMotion);
    set.revolutionNumber = integerField(line2, kRevolutionNumber);
    return set;
}

long TwoLineElements::decodeCatalogueNumber(const std::string& text) {
    if (text.size() != 5) {
        return -1;
    }
    long leading = 0;
    const char first = text[0];
    if (isDigit(first)) {
        leading = first - '0';
    } else if (first != ' ') {
        const char* letter = first == '\0' ? nullptr : std::strchr(kAlpha5Letters, first);
        if (letter == nullptr) {
            return -1;
        }
        leading = kAlpha5FirstValue + (letter - kAlpha5Letters);
    }
    long rest = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (isDigit(text[i])) {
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
    if (catalogueNumber < 0 || catalogueNumber > kLargestCatalogueNumber) {
        return std::string();
    }
    const long leading = catalogueNumber / kAlpha5Step;
    std::string text(1, leading < kAlpha5FirstValue ? static_cast<char>('0' + leading)
                                                    : kAlpha5Letters[leading - kAlpha5FirstValue]);
    const long rest = catalogueNumber % kAlpha5Step;
    for (long divisor = 1000; divisor > 0; divisor /= 10) {
        text.push_back(static_cast<char>('0' + (rest / divisor) % 10));
    }
    return text;
}
