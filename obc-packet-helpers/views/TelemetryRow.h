#pragma once

#include <QString>

#include <cmath>
#include <vector>

namespace k1obc {

// How a packet field becomes the text of a row.
enum class RowFormat {
    Number,          // as carried
    Tenths,          // a tenth of the unit per count: one decimal
    Times10,         // ten units per count
    Times30,         // thirty units per count
    Timestamp,       // seconds since 1970 as "yyyy-MM-ddThh:mm:ss UTC"
    Hex,             // bytes as two-digit hexadecimal
    Acknowledgement, // an acknowledged command's three bytes as hexadecimal
    Text,            // text field
    EnumName,        // enumerator name without its prefix
    Flags,           // names of the flags set, "-" for none
    Vector,          // x, y, z of a motion sensor
    IntList,         // the values of a list, comma-separated
    Choice,          // one of the texts in flags ("text0|text1"), by value
    HamMessage,      // a repeater message with its signal strength
    ActiveObcCom,    // which OBC and COM are active
};

// A limit that is absent on a side is NaN.
struct RowLimits {
    double min = NAN;
    double max = NAN;
};

inline RowLimits atLeast(double min) {
    return {min, NAN};
}
inline RowLimits atMost(double max) {
    return {NAN, max};
}
inline RowLimits between(double min, double max) {
    return {min, max};
}

// One row of a view: where its value comes from and how it is judged. The
// path starts at the packet; in a subsystem view it starts with the slot of
// the latest telemetry ("t1" solar … "t4" beacon, "t5" battery).
struct TelemetryRow {
    QString group;
    QString label;
    QString path;
    RowFormat format = RowFormat::Number;
    QString unit;
    RowLimits limits = {};
    // For Flags: "flagProperty:shown name" pairs separated by commas; for
    // Choice: the texts separated by "|".
    QString flags;
};

using TelemetryRows = std::vector<TelemetryRow>;

} // namespace k1obc
