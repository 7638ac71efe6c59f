/*
 * Answers questions about storage formats from one constant table. Lookups by name or file
 * extension scan it and give no value when nothing matches, while lookups by format expect a row
 * to exist. A new format therefore needs its enumerator and its row added together.
 */
#include "frontends/sources/IqSampleFormat.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

struct FormatEntry {
    IqSampleFormat format;
    const char* name;
    int bytesPerSample;
    // In lower case with the leading dot; unused places are null and must be skipped.
    std::array<const char*, 3> extensions;
};

// The row order is also the order in which names() lists the formats.
constexpr std::array<FormatEntry, 5> kFormats{{
    {IqSampleFormat::Cu8, "cu8", 2, {".cu8", ".raw", ".bin"}},
    {IqSampleFormat::Cs8, "cs8", 2, {".cs8", nullptr, nullptr}},
    {IqSampleFormat::Cs16, "cs16", 4, {".cs16", nullptr, nullptr}},
    {IqSampleFormat::Cf32, "cf32", 8, {".cf32", ".cfile", nullptr}},
    {IqSampleFormat::Wav, "wav", 0, {".wav", nullptr, nullptr}},
}};

const FormatEntry& entryOf(IqSampleFormat format) {
    // The result is dereferenced without a check for the end, so each enumerator must have a row.
    return *std::find_if(kFormats.begin(), kFormats.end(),
                         [format](const FormatEntry& entry) { return entry.format == format; });
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::optional<IqSampleFormat> IqSampleFormats::named(const std::string& name) {
    for (const FormatEntry& entry : kFormats) {
        if (name == entry.name) {
            return entry.format;
        }
    }
    return std::nullopt;
}

std::string IqSampleFormats::nameOf(IqSampleFormat format) {
    return entryOf(format).name;
}

std::string IqSampleFormats::names() {
    std::string text;
    for (const FormatEntry& entry : kFormats) {
        text += (text.empty() ? "" : "|") + std::string(entry.name);
    }
    return text;
}

std::optional<IqSampleFormat> IqSampleFormats::forFileName(const std::string& fileName) {
    std::string lower = fileName;
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold. With the lowering, "PASS.CFILE" is found as Cf32.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const FormatEntry& entry : kFormats) {
        for (const char* extension : entry.extensions) {
            if (extension && endsWith(lower, extension)) {
                return entry.format;
            }
        }
    }
    return std::nullopt;
}

int IqSampleFormats::bytesPerSample(IqSampleFormat format) {
    return entryOf(format).bytesPerSample;
}
