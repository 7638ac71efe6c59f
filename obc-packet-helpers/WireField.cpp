#include "obc-packet-helpers/WireField.h"

#include <QDebug>

#include <algorithm>

namespace k1obc::wire {

quint64 readLittleEndian(const quint8* at, int widthBytes) {
    quint64 value = 0;
    for (int i = widthBytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

void writeLittleEndian(quint8* at, int widthBytes, quint64 value) {
    for (int i = 0; i < widthBytes; ++i, value >>= 8)
        at[i] = quint8(value);
}

QString readText(const quint8* at, int widthBytes) {
    const auto* chars = reinterpret_cast<const char*>(at);
    return QString::fromLatin1(chars, int(qstrnlen(chars, uint(widthBytes))));
}

void writeText(quint8* at, int widthBytes, const QString& text) {
    writeBytes(at, widthBytes, text.toLatin1());
}

void writeBytes(quint8* at, int widthBytes, const QByteArray& bytes) {
    const int copied = std::min(widthBytes, int(bytes.size()));
    std::memcpy(at, bytes.constData(), size_t(copied));
    std::memset(at + copied, 0, size_t(widthBytes - copied));
}

qint16 readSignalStrength(quint8 byte) {
    // b * 0.5 - 131 = (b - 262) / 2; integer division truncates toward zero.
    return qint16((int(byte) - 262) / 2);
}

void writeSignalStrength(quint8* at, int dBm) {
    // b = 2 * dBm + 262 reads back as dBm over the whole byte (-131 to -3 dBm);
    // a strength beyond that range is stored as the nearest end rather than
    // wrapping round to the far end of the scale.
    *at = quint8(std::clamp(2 * dBm + 262, 0, 255));
}

quint32 readInt24(const quint8* at) {
    int24 field;
    std::memcpy(&field, at, sizeof field);
    return field.value();
}

void writeInt24(quint8* at, quint32 value, const char* fieldName) {
    int24 field;
    if (!field.setValue(value)) {
        qWarning() << "The 24-bit field" << fieldName << "cannot hold" << value << "- it keeps"
                   << readInt24(at);
        return;
    }
    std::memcpy(at, &field, sizeof field);
}

} // namespace k1obc::wire
