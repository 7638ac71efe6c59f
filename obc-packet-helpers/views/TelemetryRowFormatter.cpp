/*
 * Turns a row description and a packet into one finished row. The field is found by its path,
 * show() converts it to a value and a text, and the limits are then compared with the converted
 * value, so they are written in the unit shown and not in raw counts. A path that does not resolve
 * gives an invalid field, which the numeric formats show as 0.
 */
#include "obc-packet-helpers/views/TelemetryRowFormatter.h"

#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/HamRepeaterMessage.h"
#include "obc-packet-helpers/ObcMotionSensorReading.h"
#include "obc-packet-helpers/views/GadgetPath.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QStringList>

namespace k1obc {

namespace {

QString hexBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString timestampText(qint64 secondsSince1970) {
    return QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))
           + QStringLiteral(" UTC");
}

// The type name picks the enumeration out of its scope's meta-object, and the key loses everything
// up to its first underscore: DownlinkPacketType 33 gives "Telemetry1_B". When two keys share a
// number the first declared wins, so ComTxDatarate 1 reads "1250bps", not "SyncPacket". A value
// without a key is shown as a plain number.
QString enumName(const QVariant& value) {
    const QMetaObject* scope = QMetaType::metaObjectForType(value.userType());
    const char* typeName = QMetaType::typeName(value.userType());
    if (scope != nullptr && typeName != nullptr) {
        const QByteArray name = QByteArray(typeName).mid(QByteArray(typeName).lastIndexOf(':') + 1);
        const QMetaEnum metaEnum = scope->enumerator(scope->indexOfEnumerator(name.constData()));
        if (metaEnum.isValid()) {
            const QString key = QString::fromLatin1(metaEnum.valueToKey(value.toInt()));
            if (!key.isEmpty())
                return key.mid(key.indexOf(QLatin1Char('_')) + 1);
        }
    }
    return QString::number(value.toInt());
}

QString flagNames(const QVariant& status, const QString& flagList) {
    QStringList set;
    for (const QString& pair : flagList.split(QLatin1Char(','))) {
        const int colon = pair.indexOf(QLatin1Char(':'));
        // A property that cannot be read converts to 0 and so counts as not set.
        if (readGadgetPath(status, pair.left(colon)).toInt() != 0)
            set << pair.mid(colon + 1);
    }
    return set.isEmpty() ? QStringLiteral("-") : set.join(QStringLiteral(", "));
}

QString intListText(const QVariant& value) {
    QStringList items;
    for (int item : value.value<QList<int>>())
        items << QString::number(item);
    return items.join(QStringLiteral(", "));
}

// The numbers a limit is checked against: one per list element, else one.
QList<double> numbersOf(const QVariant& value) {
    QList<double> numbers;
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        for (int item : value.value<QList<int>>())
            numbers << item;
    } else {
        // An invalid value also becomes 0 here, so a time stamp that could not be read fails a
        // lower limit of 1.
        numbers << value.toDouble();
    }
    return numbers;
}

// The value goes on to the limit check, the text to the content; formats with no single value
// leave value invalid.
struct Shown {
    QVariant value;
    QString text;
};

Shown show(const TelemetryRow& row, const QVariant& field) {
    switch (row.format) {
    case RowFormat::Number:
        return {field, QString::number(field.toLongLong())};
    case RowFormat::Tenths: {
        // A count of 253 becomes 25.3 in both value and text.
        const double value = field.toDouble() / 10.0;
        return {value, QString::number(value, 'f', 1)};
    }
    case RowFormat::Times10:
        return {field.toLongLong() * 10, QString::number(field.toLongLong() * 10)};
    case RowFormat::Times30:
        return {field.toLongLong() * 30, QString::number(field.toLongLong() * 30)};
    case RowFormat::Timestamp:
        return {field, timestampText(field.toLongLong())};
    case RowFormat::Hex:
        return {field, hexBytes(field.toByteArray())};
    case RowFormat::Acknowledgement:
        return {field, hexBytes(field.value<AcknowledgedCommand>().toByteArray())};
    case RowFormat::Text:
        return {field, field.toString()};
    case RowFormat::EnumName:
        return {field.toInt(), enumName(field)};
    case RowFormat::Flags:
        return {QVariant(), flagNames(field, row.flags)};
    case RowFormat::Choice:
        // The field is an index into the texts; one past the last falls back to the number itself.
        return {field, row.flags.split(QLatin1Char('|')).value(field.toInt(), QString::number(field.toInt()))};
    case RowFormat::Vector: {
        const auto reading = field.value<ObcMotionSensorReading>();
        return {QVariant(), QStringLiteral("%1, %2, %3").arg(reading.x()).arg(reading.y()).arg(reading.z())};
    }
    case RowFormat::IntList:
        return {field, intListText(field)};
    case RowFormat::HamMessage: {
        const auto message = field.value<HamRepeaterMessage>();
        return {message.content(), QStringLiteral("%1 (%2 dBm)").arg(message.content()).arg(message.rssi())};
    }
    // Both fields count from 0, so 0 and 1 read "OBC1/COM2".
    case RowFormat::ActiveObcCom:
        return {QVariant(), QStringLiteral("OBC%1/COM%2")
                                .arg(readGadgetPath(field, QStringLiteral("activeObc")).toInt() + 1)
                                .arg(readGadgetPath(field, QStringLiteral("activeCom")).toInt() + 1)};
    }
    // Reached only with a number outside RowFormat, since every enumerator returns above.
    return {field, field.toString()};
}

} // namespace

TelemetryObject formatTelemetryRow(const TelemetryRow& row, const QVariant& root) {
    const QVariant field = readGadgetPath(root, row.path);
    const Shown shown = show(row, field);
    TelemetryObject object;
    object.group = row.group;
    object.description = row.label;
    object.value = shown.value;
    object.unit = row.unit;
    if (!std::isnan(row.limits.min))
        object.min = row.limits.min;
    if (!std::isnan(row.limits.max))
        object.max = row.limits.max;
    object.content = object.unit.isEmpty() ? shown.text : shown.text + QLatin1Char(' ') + object.unit;
    if (object.min.isValid() || object.max.isValid()) {
        // Both limits are inclusive, and one list element outside them is enough to fail the row;
        // an empty list passes.
        for (double number : numbersOf(shown.value)) {
            if ((object.min.isValid() && number < row.limits.min) || (object.max.isValid() && number > row.limits.max))
                object.ok = false;
        }
    }
    return object;
}

} // namespace k1obc
