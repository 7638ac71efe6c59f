#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The side file that keeps the fragments of an incomplete download until a
// later download of the same file brings the rest. One line per fragment
// slot in index order, each the fragment in upper-case hexadecimal (so that
// every byte value survives) or the missing marker, then the line "Missing
// fragment indices: " with the missing indices. A first line
// "[FRAGMENTS_HEX]" tells this form from the older one, which held the
// fragment bytes themselves as text. The second line "File entry: " holds the
// on-board file entry (name, size, time stamp) in hexadecimal: a newer file of
// the same name has another entry, and its download must not be filled with
// the older file's bytes.
class PartialDownloadFile {
public:
    static const QByteArray missingMarker;
    static const QByteArray hexFormLine;

    // fileEntry is the wire form of the download's file entry.
    PartialDownloadFile(const QString& path, const QByteArray& fileEntry)
        : m_path(path), m_fileEntryLine(QStringLiteral("File entry: ") + fileEntry.toHex().toUpper()) {}

    // Fills the slots that still hold the missing marker from the file, when
    // it exists and was kept for the same file entry; slots already received
    // keep their bytes.
    void fillGaps(QVector<QByteArray>& fragments) const;

    // Replaces the file with the slots and the missing indices.
    void write(const QVector<QByteArray>& fragments, const QStringList& missingIndices) const;

private:
    QString m_path;
    QString m_fileEntryLine;
};
