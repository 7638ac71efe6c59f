#pragma once

#include <QByteArray>
#include <QTextStream>

#include <cstdint>
#include <optional>

// The header that opens a downloaded spectrum measurement; one byte per
// frequency point follows it.
struct SpectrumFileHeader {
    static constexpr int bytes = 21;

    uint32_t timestamp = 0;
    uint32_t startFrequencyHz = 0;
    uint32_t stopFrequencyHz = 0;
    uint32_t stepSizeHz = 0;
    uint16_t uplinkSerial = 0;
    uint16_t measurementId = 0;
    uint8_t rbw = 0;

    // Reads the first `bytes` bytes of file.
    static SpectrumFileHeader read(const QByteArray& file);
};

// Readable forms of the downloaded files whose bytes mean nothing as text:
// spectrum measurements and the file-system information table.
class DownloadedFileText {
public:
    static constexpr int infoRecordBytes = 20;

    // The seven header lines and one "frequency: dBm" line per point. Nothing
    // is written for a file shorter than its header.
    static std::optional<SpectrumFileHeader> writeSpectrum(const QByteArray& file, QTextStream& out);

    // One block per complete 20-byte entry; a trailing partial entry is ignored.
    static void writeInfoTable(const QByteArray& file, QTextStream& out);
};
