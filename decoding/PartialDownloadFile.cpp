/*
 * Keeps an incomplete download as text, one line per fragment, so that a later attempt can fill
 * its gaps from it. write replaces the whole file, so fillGaps has to run first or the fragments
 * stored earlier are lost.
 */
#include "decoding/PartialDownloadFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

const QByteArray PartialDownloadFile::missingMarker = QByteArrayLiteral("[FRAGMENT_MISSING]");
const QByteArray PartialDownloadFile::hexFormLine = QByteArrayLiteral("[FRAGMENTS_HEX]");

namespace {

// An empty line passes and stands for an empty fragment; an odd count such as "ABC" fails, where
// fromHex alone would quietly yield bytes.
bool isHex(const QString& line) {
    static const QRegularExpression hexBytes(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    return hexBytes.match(line).hasMatch();
}

} // namespace

void PartialDownloadFile::fillGaps(QVector<QByteArray>& fragments) const {
    const QFileInfo info(m_path);
    if (!info.exists() || !info.isFile())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning().noquote() << "Could not open file" + m_path +
                                    "for reading, will not load partial data! It will also be overwritten if "
                                    "the write is successful!";
        return;
    }
    QTextStream in(&file);
    QString line = in.readLine();
    const bool hexForm = line == QLatin1String(hexFormLine);
    // Fragments are matched by position alone, so those of a different file would be mixed in
    // unnoticed.
    if (hexForm && in.readLine() != m_fileEntryLine) {
        qInfo() << "Partial file" << m_path << "was kept for another file of the same name, not used";
        return;
    }
    // In the other form the line already read is fragment 0.
    if (hexForm)
        line = in.readLine();
    // Slots and lines advance together, even past fragments already present. A null line is the
    // end of the file, unlike an empty one.
    for (int slot = 0; slot < fragments.size() && !line.isNull(); ++slot, line = in.readLine()) {
        if (fragments.at(slot) != missingMarker || line == QLatin1String(missingMarker))
            continue;
        if (!hexForm)
            fragments[slot] = line.toLocal8Bit();
        else if (isHex(line))
            fragments[slot] = QByteArray::fromHex(line.toLatin1());
    }
}

void PartialDownloadFile::write(const QVector<QByteArray>& fragments,
                                const QStringList& missingIndices) const {
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qWarning().noquote() << "Could not open file" + m_path + "for writing, discarding data";
        return;
    }
    QTextStream out(&file);
    out << hexFormLine << '\n' << m_fileEntryLine << '\n';
    // Hexadecimal keeps a fragment on one line even if it contains a line break: bytes 0A FF
    // become "0AFF". The marker's brackets can't occur in such a line.
    for (const QByteArray& fragment : fragments)
        out << (fragment == missingMarker ? fragment : fragment.toHex().toUpper()) << '\n';
    out << "Missing fragment indices: " << missingIndices.join(QStringLiteral(", ")) << '\n';
}
