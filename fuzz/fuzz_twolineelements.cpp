// The element-set reader over two lines of any content: the check, the
// catalogue-number field and, for lines long enough, the parse.
#include "tracking/TwoLineElements.h"

#include "fuzz/FuzzEnvironment.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string line1 = input.substr(0, newline);
    const std::string line2 = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    TwoLineElements::check(line1, line2);
    TwoLineElements::decodeCatalogueNumber(line1.substr(0, 5));
    // parse reads the 69 element columns of each line.
    if (line1.size() >= 69 && line2.size() >= 69)
        TwoLineElements::parse(line1, line2);
    return 0;
}
