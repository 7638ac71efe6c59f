/*
 * Decodes two binary file layouts at fixed byte offsets, little-endian, and prints them line by
 * line to the caller's stream. The spectrum writer checks the length, parses the header and then
 * walks the remaining bytes as points; it returns the header so that the caller need not parse it
 * again. The table writer steps through fixed-size entries.
 */
#include "decoding/DownloadedFileText.h"

#include "obc-packet-helpers/ReadableFormat.h"
#include "obc-packet-helpers/WireField.h"

#include <QDebug>

namespace {

const quint8* bytesOf(const QByteArray& file) {
    return reinterpret_cast<const quint8*>(file.constData());
}

// Information-table entry: name, type, unused byte, time stamp, size.
constexpr int kInfoNameAt = 0;
constexpr int kInfoNameBytes = 10;
constexpr int kInfoTypeAt = 10;
constexpr int kInfoTimestampAt = 12;
constexpr int kInfoSizeAt = 16;

// A point byte b is an amplitude of floor(b / 2) − 131 dBm.
int amplitudeDbm(quint8 b) {
    // Integer division drops the lowest bit: 100 and 101 both give 50 − 131 = −81 dBm. The range
    // runs from −131 to −4.
    return b / 2 - 131;
}

} // namespace

// Does no length check of its own: file must hold at least 21 bytes, which writeSpectrum tests
// first.
SpectrumFileHeader SpectrumFileHeader::read(const QByteArray& file) {
    using k1obc::wire::readLittleEndian;
    const quint8* at = bytesOf(file);
    SpectrumFileHeader header;
    header.timestamp = uint32_t(readLittleEndian(at + 0, 4));
    header.startFrequencyHz = uint32_t(readLittleEndian(at + 4, 4));
    header.stopFrequencyHz = uint32_t(readLittleEndian(at + 8, 4));
    header.stepSizeHz = uint32_t(readLittleEndian(at + 12, 4));
    header.uplinkSerial = uint16_t(readLittleEndian(at + 16, 2));
    header.measurementId = uint16_t(readLittleEndian(at + 18, 2));
    header.rbw = at[20];
    return header;
}

std::optional<SpectrumFileHeader> DownloadedFileText::writeSpectrum(const QByteArray& file,
                                                                    QTextStream& out) {
    if (file.size() < SpectrumFileHeader::bytes) {
        qWarning() << "Downloaded spectrum file is shorter than a SpectrumFileHeader";
        return std::nullopt;
    }
    const SpectrumFileHeader header = SpectrumFileHeader::read(file);
    out << "time stamp: " << header.timestamp << '\n'
        << "start frequency: " << header.startFrequencyHz << '\n'
        << "stop frequency: " << header.stopFrequencyHz << '\n'
        << "step size: " << header.stepSizeHz << '\n'
        << "rbw: " << int(header.rbw) << '\n'
        << "uplink serial: " << header.uplinkSerial << '\n'
        << "measurement id: " << header.measurementId << '\n';
    uint32_t frequencyHz = header.startFrequencyHz;
    // The number of points follows from the file size and not from the stop frequency. With a
    // start of 1000 Hz and a step of 50 Hz, bytes 21, 22 and 23 are labelled 1000, 1050 and 1100.
    for (int i = SpectrumFileHeader::bytes; i < file.size(); ++i, frequencyHz += header.stepSizeHz)
        out << QStringLiteral("%1: %2").arg(frequencyHz).arg(amplitudeDbm(quint8(file.at(i)))) << '\n';
    return header;
}

void DownloadedFileText::writeInfoTable(const QByteArray& file, QTextStream& out) {
    using k1obc::wire::readLittleEndian;
    // 50 bytes give entries 0 and 1, since a third would need 60.
    for (int n = 0; (n + 1) * infoRecordBytes <= file.size(); ++n) {
        const quint8* entry = bytesOf(file) + n * infoRecordBytes;
        const auto timestamp = quint32(readLittleEndian(entry + kInfoTimestampAt, 4));
        out << "========== File info " << n << '\n'
            << "name: " << k1obc::wire::readText(entry + kInfoNameAt, kInfoNameBytes) << '\n'
            << "type: " << int(entry[kInfoTypeAt]) << '\n'
            << "timestamp: " << timestamp << " | " << k1obc::ReadableFormat::isoTimestamp(timestamp) << '\n'
            << "size: " << quint32(readLittleEndian(entry + kInfoSizeAt, 4)) << '\n'
            << '\n';
    }
}
