#pragma once

#include <QByteArray>

#include <array>

namespace k1obc {

// Reads the samples of a measurement file one after the other, with the
// records' byte conventions (little-endian integers, big-endian int24). The
// satellite stops writing when the file ends, but the layout still promises
// samples up to the end of the measurement's duration: every byte past the
// end reads 0, so that a sample cut by the end of the file still shows.
class MeasurementSampleReader {
public:
    MeasurementSampleReader(const QByteArray& bytes, int firstSampleOffset)
        : m_bytes(bytes), m_position(firstSampleOffset) {}

    quint8 readByte() { return take<1>()[0]; }
    quint16 readUInt16();
    qint16 readInt16() { return static_cast<qint16>(readUInt16()); }
    quint32 readUInt32();
    // A RADFET reading: 3 bytes, most significant first.
    quint32 readInt24();

    // Every byte of the file has been read.
    bool atEnd() const { return m_position >= m_bytes.size(); }

private:
    template <int Width> std::array<quint8, Width> take() {
        std::array<quint8, Width> sample{};
        for (quint8& byte : sample) {
            if (m_position < m_bytes.size())
                byte = static_cast<quint8>(m_bytes.at(int(m_position)));
            ++m_position;
        }
        return sample;
    }

    QByteArray m_bytes;
    qint64 m_position;
};

} // namespace k1obc
