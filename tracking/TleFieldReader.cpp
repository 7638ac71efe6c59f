/*
 * Turns fixed columns of an element line into numbers or into nothing. Each reader cuts its field
 * out with fieldText and applies its own rules for signs and blanks; the three floating-point
 * readers then hand the remaining characters to digitsOf and scale the mantissa by a power of ten.
 * Failure travels back as an empty optional, and no state is kept between calls.
 */
#include "tracking/TleFieldReader.h"

#include <algorithm>
#include <cmath>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string fieldText(const std::string& line, TleField field) {
    // A line that stops before the field's last column gives an empty text, so a cut-off number is
    // treated as missing instead of being read from its remaining digits.
    if (line.size() <= static_cast<size_t>(field.last)) {
        return std::string();
    }
    return line.substr(static_cast<size_t>(field.first), static_cast<size_t>(field.last - field.first + 1));
}

// Digits as an integer mantissa, and how many of them follow the decimal point.
struct Digits {
    double mantissa = 0.0;
    int fractionDigits = 0;
    int count = 0;
};

// Reads digits and at most one decimal point from text[begin, end).
std::optional<Digits> digitsOf(const std::string& text, size_t begin, size_t end) {
    Digits digits;
    bool point = false;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (isDigit(text[i])) {
            digits.mantissa = digits.mantissa * 10.0 + (text[i] - '0');
            // Only digits after the point count here: "51.6416" leaves mantissa 516416 and
            // fractionDigits 4, which valueOf turns into 516416 / 10^4.
            digits.fractionDigits += point ? 1 : 0;
            ++digits.count;
        } else {
            return std::nullopt;
        }
    }
    return digits;
}

// The mantissa of at most 15 digits is exact, and so is the power of ten, so
// the quotient is the correctly rounded value of the decimal text.
double valueOf(const Digits& digits) {
    return digits.mantissa / std::pow(10.0, digits.fractionDigits);
}

} // namespace

std::optional<double> TleFieldReader::decimal(const std::string& line, TleField field) {
    const std::string text = fieldText(line, field);
    size_t begin = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (begin == std::string::npos) {
        return std::nullopt;
    }
    const bool negative = text[begin] == '-';
    if (negative || text[begin] == '+') {
        ++begin;
    }
    const std::optional<Digits> digits = digitsOf(text, begin, last + 1);
    // A lone sign or point gets through digitsOf without a digit, so the count decides whether
    // there is a number.
    if (!digits || digits->count == 0) {
        return std::nullopt;
    }
    return negative ? -valueOf(*digits) : valueOf(*digits);
}

std::optional<double> TleFieldReader::assumedDecimal(const std::string& line, TleField field) {
    const std::string text = fieldText(line, field);
    const size_t begin = text.find_first_not_of(' ');
    if (text.empty() || begin == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<Digits> digits = digitsOf(text, begin, text.size());
    if (!digits || digits->fractionDigits != 0) {
        return std::nullopt;
    }
    // Dividing by the full field width, not by the digits found, keeps leading spaces equal to
    // zeros: "0005669" and "   5669" both give 5669 / 10^7.
    return digits->mantissa / std::pow(10.0, static_cast<double>(text.size()));
}

std::optional<double> TleFieldReader::exponential(const std::string& line, TleField field) {
    const std::string text = fieldText(line, field);
    constexpr size_t kMantissaEnd = 6;
    constexpr size_t kExponentSign = 6;
    constexpr size_t kExponentDigit = 7;
    // The fixed positions indexed below exist only in a text of exactly eight characters.
    if (text.size() != 8) {
        return std::nullopt;
    }
    const char sign = text[0];
    const char exponentSign = text[kExponentSign];
    // A blank mantissa reads as zero.
    const size_t begin = std::min(text.find_first_not_of(' ', 1), kMantissaEnd);
    if ((sign != ' ' && sign != '+' && sign != '-') ||
        (exponentSign != ' ' && exponentSign != '+' && exponentSign != '-') ||
        !isDigit(text[kExponentDigit])) {
        return std::nullopt;
    }
    const std::optional<Digits> digits = digitsOf(text, begin, kMantissaEnd);
    if (!digits || digits->fractionDigits != 0) {
        return std::nullopt;
    }
    const int exponent = (exponentSign == '-' ? -1 : 1) * (text[kExponentDigit] - '0');
    // For "-11606-4" this is 11606 * 1e-5 * 10^-4, negated on return.
    const double value = digits->mantissa * 1.0e-5 * std::pow(10.0, exponent);
    return sign == '-' ? -value : value;
}

std::optional<long> TleFieldReader::integer(const std::string& line, TleField field) {
    const std::string text = fieldText(line, field);
    if (text.empty()) {
        return std::nullopt;
    }
    long value = 0;
    bool digitSeen = false;
    for (char c : text) {
        if (isDigit(c)) {
            // There is no overflow test; the value relies on narrow fields, five columns at most
            // among those read as integers.
            value = value * 10 + (c - '0');
            digitSeen = true;
        } else if (c != ' ' || digitSeen) {
            // Spaces may only lead: "  12" is 12, while "1 2" and "12 " are rejected.
            return std::nullopt;
        }
    }
    return value;
}
