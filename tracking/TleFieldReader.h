#pragma once

#include "tracking/TleLayout.h"

#include <optional>
#include <string>

// Reads the fixed-column fields of an element line exactly in the forms the
// format defines: no exponents, "inf" or "nan" where the format has plain
// decimals, so that no text can turn into a value the model cannot use. A
// field in any other form reads as nothing. Numbers are assembled from their
// digits, independent of the locale's decimal separator.
class TleFieldReader {
public:
    // Spaces, an optional sign, digits with at most one decimal point, spaces.
    static std::optional<double> decimal(const std::string& line, TleField field);
    // Digits after an assumed leading decimal point ("0005669" is 0.0005669);
    // leading spaces count as zeros.
    static std::optional<double> assumedDecimal(const std::string& line, TleField field);
    // Sign (space, "+" or "-"), five mantissa digits after an assumed decimal
    // point, the exponent's sign and one digit: "-11606-4" is -0.11606e-4.
    static std::optional<double> exponential(const std::string& line, TleField field);
    // Leading spaces, then digits; all spaces read as 0.
    static std::optional<long> integer(const std::string& line, TleField field);
};
