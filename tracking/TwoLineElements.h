#pragma once

#include "tracking/ElementSet.h"

#include <string>

// Reading and checking NORAD two-line element sets. Catalogue numbers from
// 100000 to 339999 use the Alpha-5 form: the first of the five columns holds
// a letter for the two leading digits (A = 10 ... Z = 33, without I and O).
class TwoLineElements {
public:
    // True when both lines have the fixed characters of a pair for one
    // satellite, both checksums hold, and every field reads in the form the
    // format defines and within the range an orbit of the Earth can have.
    static bool check(const std::string& line1, const std::string& line2);
    // The mod-10 sum of columns 0 to 67: a digit counts its value, "-" one.
    static int checksum(const std::string& line);
    // Reads the fields of a pair that passes check; any other pair gives an
    // empty element set.
    static ElementSet parse(const std::string& line1, const std::string& line2);

    // The number in a five-column catalogue field, or -1 when the field is
    // not a catalogue number.
    static long decodeCatalogueNumber(const std::string& field);
    // The five columns that state the number, or "" when it has no form.
    static std::string encodeCatalogueNumber(long catalogueNumber);
};
