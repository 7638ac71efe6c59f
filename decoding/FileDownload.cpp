/*
 * Gathers fragments in a vector with one slot per index and turns them into a file once finish is
 * called. finish runs write, which looks for empty slots, lets the side file fill them, and either
 * stores the fragments there again or goes on to writeFile. writeFile joins the slots in index
 * order and chooses raw or readable output by file type. After a finish that had fragments the
 * object is spent: its slots are gone and further calls change nothing.
 */
#include "decoding/FileDownload.h"

#include "decoding/DownloadedFileText.h"
#include "decoding/PartialDownloadFile.h"
#include "obc-packet-helpers/UniversalMeasurementFile.h"
#include "obc-packet-helpers/k1obc.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

// Filling the slots with the missing marker is what lets missingIndices tell received from absent
// fragments.
FileDownload::FileDownload(const QString& basePath, quint16 fragmentCount, const k1obc::FileEntry& entry,
                           QObject* parent)
    : QObject(parent), m_fragments(fragmentCount, PartialDownloadFile::missingMarker),
      m_fileType(quint8(entry.type())), m_fileEntry(entry.toByteArray()),
      m_filePath(basePath + QStringLiteral(".satfile")),
      m_partialPath(m_filePath + QStringLiteral(".partial")) {}

void FileDownload::addFragment(quint16 index, const QByteArray& bytes) {
    if (index >= m_fragments.size()) {
        qWarning() << "Fragment index should be less(!) than packetCount_priv";
        return;
    }
    // A late fragment is reported but still stored; skipped indices are not reported here and show
    // up as gaps in write.
    if (index < m_nextIndex) {
        qWarning().noquote() << QStringLiteral("Out of order fragment, expected no.%1but received no.%2")
                                    .arg(m_nextIndex)
                                    .arg(index);
    }
    // Nonzero from the first accepted fragment on, which finish uses to tell an untouched
    // download.
    m_nextIndex = index + 1u;
    m_fragments[index] = bytes;
}

bool FileDownload::finish() {
    if (m_finished || m_nextIndex == 0)
        return false;
    bool written = false;
    if (m_fileType == k1obc::FileType_Deleted) {
        qInfo() << "Downloaded a deleted file, it will not be created";
    } else {
        written = write();
        if (written)
            qInfo() << "File download successful," << m_filePath << "has been created.";
        else
            qInfo() << "File download unsuccessful," << m_partialPath << "may have been created.";
    }
    // With no slots left, addFragment refuses each later index as out of range.
    m_fragments.clear();
    m_fragments.squeeze();
    m_nextIndex = 0;
    m_fileType = 0;
    m_filePath = QStringLiteral("UNINITIALIZED.invalidfile");
    m_finished = true;
    return written;
}

QStringList FileDownload::missingIndices() const {
    QStringList missing;
    for (int i = 0; i < m_fragments.size(); ++i) {
        if (m_fragments.at(i) == PartialDownloadFile::missingMarker)
            missing << QString::number(i);
    }
    return missing;
}

bool FileDownload::write() {
    const PartialDownloadFile partial(m_partialPath, m_fileEntry);
    QStringList missing = missingIndices();
    if (!missing.isEmpty()) {
        // Fills slots of m_fragments in place, so the gaps have to be counted again afterwards.
        partial.fillGaps(m_fragments);
        missing = missingIndices();
        if (!missing.isEmpty()) {
            partial.write(m_fragments, missing);
            return false;
        }
    }
    if (!writeFile())
        return false;
    // Reached once writeFile has succeeded, so a failed open leaves the side file in place.
    QFile::remove(m_partialPath);
    return true;
}

bool FileDownload::writeFile() {
    // Raw files are written byte for byte; the readable forms as text, with
    // the platform's line ends.
    const bool readable = m_fileType == k1obc::FileType_Text || m_fileType == k1obc::FileType_Spectrum ||
                          m_fileType == k1obc::FileType_UniversalMeasurement ||
                          m_fileType == k1obc::FileType_InfoTable;
    QFile file(m_filePath);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file.open(readable ? mode | QIODevice::Text : mode)) {
        qWarning().noquote() << "Could not open file" + m_filePath + "for writing, discarding data";
        return false;
    }
    const QByteArray bytes = m_fragments.toList().join();
    if (readable) {
        // The stream's destructor flushes into file, so it must end before file does; the inner
        // scope sees to that.
        QTextStream out(&file);
        writeReadable(bytes, out);
    } else {
        file.write(bytes);
    }
    return true;
}

void FileDownload::writeReadable(const QByteArray& bytes, QTextStream& out) {
    switch (m_fileType) {
    case k1obc::FileType_Text: {
        // Text ends at the first zero byte; what follows it is dropped.
        const int end = bytes.indexOf('\0');
        out << QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
        break;
    }
    case k1obc::FileType_Spectrum:
        if (const auto header = DownloadedFileText::writeSpectrum(bytes, out)) {
            // Pushes the text out of the stream's buffer before receivers of the signal run.
            out.flush();
            emit newSpectrumFile(bytes.mid(SpectrumFileHeader::bytes), header->timestamp,
                                 header->measurementId, header->startFrequencyHz, header->stepSizeHz,
                                 header->rbw);
        }
        break;
    case k1obc::FileType_UniversalMeasurement:
        k1obc::UniversalMeasurementFile::render(bytes, out);
        break;
    case k1obc::FileType_InfoTable:
        DownloadedFileText::writeInfoTable(bytes, out);
        break;
    }
}
