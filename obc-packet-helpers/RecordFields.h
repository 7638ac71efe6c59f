/*
 * Generates record classes whose only data is a zero-initialised byte array, with getters and
 * setters that decode and encode in place. Input goes through fromData or fromBytes into the array
 * and is decoded at each getter call; setters change the array, and toByteArray copies it out.
 * K1OBC_RECORD must come first because the field macros use its m_bytes and wireSize. Bytes
 * without a field survive a round trip, and equality compares them too. The assertions test only
 * that a field ends inside its record, so keeping fields from overlapping is up to the author of
 * the table.
 */
#pragma once

#include "obc-packet-helpers/WireField.h"

#include <array>

// One line per field: each macro declares the gadget property together with
// its getter and setter over the record's wire bytes, so that a record reads
// like its layout table (offset, width, type, name). The property types are
// written fully qualified so that the meta-object resolves enumerations and
// nested records.

// Opens a record of sizeBytes wire bytes; must come first, right after Q_GADGET.
#define K1OBC_RECORD(Record, sizeBytes)                                                                      \
private:                                                                                                     \
    std::array<quint8, sizeBytes> m_bytes{};                                                                 \
                                                                                                             \
public:                                                                                                      \
    static constexpr int wireSize = sizeBytes;                                                               \
    /* Exactly wireSize bytes. */                                                                            \
    static Record fromData(const quint8* bytes) {                                                            \
        Record record;                                                                                       \
        std::memcpy(record.m_bytes.data(), bytes, wireSize);                                                 \
        return record;                                                                                       \
    }                                                                                                        \
    /* A received frame taken verbatim; bytes it lacks read as zero. */                                      \
    static Record fromBytes(const QByteArray& bytes) {                                                       \
        Record record;                                                                                       \
        k1obc::wire::writeBytes(record.m_bytes.data(), wireSize, bytes);                                     \
        return record;                                                                                       \
    }                                                                                                        \
    const quint8* wireBytes() const {                                                                        \
        return m_bytes.data();                                                                               \
    }                                                                                                        \
    QByteArray toByteArray() const {                                                                         \
        return QByteArray(reinterpret_cast<const char*>(wireBytes()), wireSize);                             \
    }                                                                                                        \
    bool operator==(const Record& other) const {                                                             \
        return m_bytes == other.m_bytes;                                                                     \
    }                                                                                                        \
    bool operator!=(const Record& other) const {                                                             \
        return m_bytes != other.m_bytes;                                                                     \
    }

// The general field: Type, offset and width select the wire::Field specialisation at compile time,
// so the getter and setter share one encoding. The assertion uses the first byte after the field:
// offset 10 with width 1 fits an 11-byte record because 11 <= 11, while width 2 would give 12 and
// stop the build with the field's name in the message. The getter returns by value, so altering a
// nested record it returned leaves this record unchanged until the setter is called. Type must not
// contain a top-level comma, which the preprocessor would take as the next argument.
#define K1OBC_FIELD(offset, width, Type, name, setter)                                                       \
    Q_PROPERTY(Type name READ name WRITE setter)                                                             \
    static_assert((offset) + (width) <= wireSize, #name " lies outside its record");                         \
                                                                                                             \
public:                                                                                                      \
    Type name() const {                                                                                      \
        return k1obc::wire::Field<Type, offset, width>::read(m_bytes.data());                                \
    }                                                                                                        \
    void setter(const Type& value) {                                                                         \
        k1obc::wire::Field<Type, offset, width>::write(m_bytes.data(), value);                               \
    }

// Like K1OBC_FIELD but without a setter, for bytes that identify the record, such as the type
// byte. CONSTANT tells the property system that the value does not change during the object's
// life, so code in the record class should write these bytes only while constructing or loading
// it. The value is still read from the array, so a record loaded from a frame shows the frame's
// byte and not the one its constructor stored.
#define K1OBC_READONLY(offset, width, Type, name)                                                            \
    Q_PROPERTY(Type name READ name CONSTANT)                                                                 \
    static_assert((offset) + (width) <= wireSize, #name " lies outside its record");                         \
                                                                                                             \
public:                                                                                                      \
    Type name() const {                                                                                      \
        return k1obc::wire::Field<Type, offset, width>::read(m_bytes.data());                                \
    }

// 3-byte big-endian unsigned integer; a value above 16777215 is refused with a warning.
#define K1OBC_INT24(offset, name, setter)                                                                    \
    Q_PROPERTY(quint32 name READ name WRITE setter)                                                          \
    static_assert((offset) + 3 <= wireSize, #name " lies outside its record");                               \
                                                                                                             \
public:                                                                                                      \
    quint32 name() const {                                                                                   \
        return k1obc::wire::readInt24(m_bytes.data() + (offset));                                            \
    }                                                                                                        \
    void setter(quint32 value) {                                                                             \
        k1obc::wire::writeInt24(m_bytes.data() + (offset), value, #name);                                    \
    }

// One signal-strength byte read as dBm.
#define K1OBC_RSSI(offset, name, setter)                                                                     \
    Q_PROPERTY(qint16 name READ name WRITE setter)                                                           \
    static_assert((offset) < wireSize, #name " lies outside its record");                                    \
                                                                                                             \
public:                                                                                                      \
    qint16 name() const {                                                                                    \
        return k1obc::wire::readSignalStrength(m_bytes[offset]);                                             \
    }                                                                                                        \
    void setter(qint16 dBm) {                                                                                \
        k1obc::wire::writeSignalStrength(m_bytes.data() + (offset), dBm);                                    \
    }

// Bits highBit..lowBit of the byte (or little-endian 16-bit word) at offset.
#define K1OBC_BITS(offset, highBit, lowBit, Type, name, setter)                                              \
    Q_PROPERTY(Type name READ name WRITE setter)                                                             \
    static_assert((offset) + (highBit) / 8 < wireSize, #name " lies outside its record");                    \
                                                                                                             \
public:                                                                                                      \
    Type name() const {                                                                                      \
        return k1obc::wire::Bits<Type, offset, highBit, lowBit>::read(m_bytes.data());                       \
    }                                                                                                        \
    void setter(Type value) {                                                                                \
        k1obc::wire::Bits<Type, offset, highBit, lowBit>::write(m_bytes.data(), value);                      \
    }

// A flag reads 0 or 1 and stores the lowest bit of the value given.
#define K1OBC_FLAG(offset, bit, name, setter) K1OBC_BITS(offset, bit, bit, int, name, setter)

// A switch reads 0 or 1 and is set by any non-zero value.
#define K1OBC_SWITCH(offset, bit, name, setter)                                                              \
    Q_PROPERTY(int name READ name WRITE setter)                                                              \
    static_assert((offset) + (bit) / 8 < wireSize, #name " lies outside its record");                        \
                                                                                                             \
public:                                                                                                      \
    int name() const {                                                                                       \
        return k1obc::wire::Bits<int, offset, bit, bit>::read(m_bytes.data());                               \
    }                                                                                                        \
    void setter(int value) {                                                                                 \
        k1obc::wire::Bits<int, offset, bit, bit>::write(m_bytes.data(), value != 0);                         \
    }

// count consecutive Element records carried as a list of QVariants.
#define K1OBC_LIST(offset, count, Element, name, setter)                                                     \
    Q_PROPERTY(QVariantList name READ name WRITE setter)                                                     \
    static_assert((offset) + (count)*Element::wireSize <= wireSize, #name " lies outside its record");       \
                                                                                                             \
public:                                                                                                      \
    QVariantList name() const {                                                                              \
        return k1obc::wire::RecordList<Element, offset, count>::read(m_bytes.data());                        \
    }                                                                                                        \
    void setter(const QVariantList& entries) {                                                               \
        k1obc::wire::RecordList<Element, offset, count>::write(m_bytes.data(), entries);                     \
    }
