#pragma once

#include "obc-packet-helpers/int24.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <cstring>
#include <type_traits>

// Codecs between a record's wire bytes and its property values. Every record
// keeps nothing but its bytes; a getter decodes them on demand and a setter
// encodes into exactly the bytes (and bits) its getter reads.
namespace k1obc::wire {

quint64 readLittleEndian(const quint8* at, int widthBytes);
void writeLittleEndian(quint8* at, int widthBytes, quint64 value);

// Fixed-width Latin-1 text: the characters before the first NUL, or the whole
// array when it holds none; written NUL-padded, cut to the width.
QString readText(const quint8* at, int widthBytes);
void writeText(quint8* at, int widthBytes, const QString& text);

// Raw bytes of a fixed-width block; a shorter array leaves the rest zero.
void writeBytes(quint8* at, int widthBytes, const QByteArray& bytes);

// Received signal strength byte b: dBm = b * 0.5 - 131, truncated toward zero.
qint16 readSignalStrength(quint8 byte);
void writeSignalStrength(quint8* at, int dBm);

quint32 readInt24(const quint8* at);
void writeInt24(quint8* at, quint32 value, const char* fieldName);

// One field of Width bytes at Offset, its codec chosen by the property type:
// integers and enumerations little-endian (a signed type is sign-extended only
// when it fills the field, so an int over one byte reads 0 to 255 and a value
// wider than the field keeps its low bytes), QString as Latin-1 text,
// QByteArray as raw bytes, and a nested record as its own wire bytes.
template <typename T, int Offset, int Width> struct Field {
    static T read(const quint8* record) {
        const quint8* at = record + Offset;
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(readLittleEndian(at, Width));
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(Width <= int(sizeof(T)), "the property type is narrower than its field");
            const quint64 raw = readLittleEndian(at, Width);
            if constexpr (std::is_signed_v<T> && Width == int(sizeof(T)))
                return static_cast<T>(static_cast<std::make_unsigned_t<T>>(raw));
            else
                return static_cast<T>(raw);
        } else if constexpr (std::is_same_v<T, QString>) {
            return readText(at, Width);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            return QByteArray(reinterpret_cast<const char*>(at), Width);
        } else {
            static_assert(T::wireSize == Width, "a nested record fills its slot exactly");
            return T::fromData(at);
        }
    }

    static void write(quint8* record, const T& value) {
        quint8* at = record + Offset;
        if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
            writeLittleEndian(at, Width, static_cast<quint64>(value));
        } else if constexpr (std::is_same_v<T, QString>) {
            writeText(at, Width, value);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            writeBytes(at, Width, value);
        } else {
            std::memcpy(at, value.wireBytes(), Width);
        }
    }
};

// A group of bits HighBit..LowBit of the little-endian byte (HighBit < 8) or
// 16-bit word (HighBit < 16) at Offset; flags are numbered from the top bit.
template <typename T, int Offset, int HighBit, int LowBit> struct Bits {
    static_assert(LowBit >= 0 && LowBit <= HighBit && HighBit < 16, "bits lie within a byte or a word");
    static constexpr int widthBytes = HighBit / 8 + 1;
    static constexpr quint64 mask = (quint64(1) << (HighBit - LowBit + 1)) - 1;

    static T read(const quint8* record) {
        return static_cast<T>(readLittleEndian(record + Offset, widthBytes) >> LowBit & mask);
    }

    // Only the group's own bits change; the value keeps its low bits.
    static void write(quint8* record, T value) {
        const quint64 word = readLittleEndian(record + Offset, widthBytes) & ~(mask << LowBit);
        writeLittleEndian(record + Offset, widthBytes, word | (static_cast<quint64>(value) & mask) << LowBit);
    }
};

// Count consecutive records of type T, carried as a list of QVariants in wire
// order. Writing replaces every entry: a missing entry, or one that neither
// holds nor converts to T, is stored as T::placeholder().
template <typename T, int Offset, int Count> struct RecordList {
    static QVariantList read(const quint8* record) {
        QVariantList entries;
        for (int i = 0; i < Count; ++i)
            entries << QVariant::fromValue(T::fromData(record + Offset + i * T::wireSize));
        return entries;
    }

    static void write(quint8* record, const QVariantList& entries) {
        for (int i = 0; i < Count; ++i) {
            const bool usable = i < entries.size() && entries.at(i).template canConvert<T>();
            const T entry = usable ? entries.at(i).template value<T>() : T::placeholder();
            std::memcpy(record + Offset + i * T::wireSize, entry.wireBytes(), T::wireSize);
        }
    }
};

} // namespace k1obc::wire
