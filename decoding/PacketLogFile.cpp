/*
 * Writes and reads back the packet log, one frame to a line with its fields separated by tabs.
 * Both directions use the same labels, so changing one here also makes readFrame stop recognising
 * lines written before.
 */
#include "decoding/PacketLogFile.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

namespace {

const QString kTimestampLabel = QStringLiteral("Timestamp: ");
const QString kSourceLabel = QStringLiteral("Source: ");
const QString kEncodedLabel = QStringLiteral("ENCODED data: ");
constexpr QChar kSeparator = QLatin1Char('\t');

} // namespace

void PacketLogFile::append(const QString& path, const QDateTime& timestamp, const QString& source,
                           const QString& encodedHex) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning() << "PacketDecoder could not open the file for writing";
        return;
    }
    QTextStream out(&file);
    // The time goes out in UTC and whole seconds; readFrame also accepts a fraction of a second.
    out << kTimestampLabel << timestamp.toUTC().toString(Qt::ISODate) << kSeparator << kSourceLabel << source
        << kSeparator << kEncodedLabel << encodedHex << '\n';
}

PacketLogFile::Frame PacketLogFile::readFrame(const QString& line) {
    const QString text = line.trimmed();
    // Without a leading time label the whole text is taken as the frame, and the invalid time
    // tells the caller so.
    if (!text.startsWith(kTimestampLabel))
        return {QDateTime(), text};
    Frame frame;
    for (int start = 0; start <= text.size();) {
        int end = text.indexOf(kSeparator, start);
        // The last field has no separator after it: in a text of 90 characters end becomes 90 and
        // start 91, which ends the loop.
        if (end < 0)
            end = text.size();
        const QStringRef field = text.midRef(start, end - start);
        if (field.startsWith(kTimestampLabel))
            frame.receivedAt =
                QDateTime::fromString(field.mid(kTimestampLabel.size()).toString(), Qt::ISODateWithMs);
        else if (field.startsWith(kEncodedLabel))
            frame.hex = field.mid(kEncodedLabel.size()).trimmed().toString();
        start = end + 1;
    }
    return frame;
}
