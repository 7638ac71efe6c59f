/*
 * Turns one line of input into a receive time and hexadecimal text; a line not starting with the
 * timestamp label is all hex, with an invalid time.
 */
#include "FrameLine.h"

#include <QStringList>

namespace {

const QString kTimestampLabel = QStringLiteral("Timestamp: ");
const QString kEncodedLabel = QStringLiteral("ENCODED data: ");

} // namespace

FrameLine FrameLine::parse(const QString& line) {
    const QString text = line.trimmed();
    if (!text.startsWith(kTimestampLabel))
        return {QDateTime(), text};
    FrameLine frame;
    // Fields are recognised by label, not by position, so the source is skipped.
    for (const QString& field : text.split(QLatin1Char('\t'))) {
        if (field.startsWith(kTimestampLabel))
            frame.receivedAt = QDateTime::fromString(field.mid(kTimestampLabel.size()), Qt::ISODateWithMs);
        else if (field.startsWith(kEncodedLabel))
            frame.hex = field.mid(kEncodedLabel.size()).trimmed();
    }
    return frame;
}
