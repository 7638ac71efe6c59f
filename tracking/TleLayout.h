#pragma once

// Column layout of a NORAD two-line element set, columns counted from 0,
// both ends inclusive. Everything that reads or checks element lines takes
// its positions from here.
struct TleField {
    int first;
    int last;
};

namespace TleLayout {

constexpr int kLineLength = 69;
constexpr int kChecksumColumn = 68;

// Both lines
constexpr TleField kLineNumber{0, 0};
constexpr TleField kCatalogueNumber{2, 6};

// Line 1
constexpr int kClassificationColumn = 7;
constexpr TleField kDesignator{9, 16};
constexpr TleField kEpochYear{18, 19};
constexpr TleField kEpochDay{20, 31};
constexpr TleField kMeanMotionDot{33, 42};
// Exponential fields: sign and five mantissa digits with an assumed leading
// decimal point, then the exponent's sign and digit ("-11606-4").
constexpr TleField kMeanMotionDdot{44, 51};
constexpr TleField kBstar{53, 60};
constexpr int kEphemerisTypeColumn = 62;
constexpr TleField kElementSetNumber{64, 67};

// Line 2
constexpr TleField kInclination{8, 15};
constexpr TleField kRightAscension{17, 24};
// Seven digits with an assumed leading decimal point.
constexpr TleField kEccentricity{26, 32};
constexpr TleField kArgumentOfPerigee{34, 41};
constexpr TleField kMeanAnomaly{43, 50};
constexpr TleField kMeanMotion{52, 62};
constexpr TleField kRevolutionNumber{63, 67};

// Fixed characters a well-formed pair must carry.
constexpr int kLine1Spaces[] = {1, 8, 17, 32, 43, 52, 61, 63};
constexpr int kLine1Points[] = {23, 34};
constexpr int kLine1Digits[] = {18, 19, 68};
constexpr char kUnclassified = 'U';
constexpr char kEphemerisTypeZero = '0';
constexpr int kLine2Spaces[] = {1, 7, 16, 25, 33, 42, 51};
constexpr int kLine2Points[] = {11, 20, 37, 46, 54};
constexpr int kLine2Digits[] = {31, 32, 68};

} // namespace TleLayout
