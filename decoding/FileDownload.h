#pragma once

#include "obc-packet-helpers/FileEntry.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class QTextStream;

// Collects the fragments of one file that the satellite downlinks and writes
// the file when the transfer ends: as text, raw bytes, or the readable form of
// a spectrum measurement, universal measurement or information table. When
// fragments are missing it keeps what it has in "<file>.partial" instead, and
// a later download of the same file fills its gaps from there.
class FileDownload : public QObject {
    Q_OBJECT

public:
    // The file is basePath + ".satfile", the side file that + ".partial";
    // entry is the on-board file entry the fragments carry.
    FileDownload(const QString& basePath, quint16 fragmentCount, const k1obc::FileEntry& entry,
                 QObject* parent = nullptr);

    // A later fragment with the same index replaces an earlier one.
    void addFragment(quint16 index, const QByteArray& bytes);

    // Ends the download and writes the file; true when a complete file was
    // written. Without any fragment it does nothing and stays unfinished.
    bool finish();

    bool isFinished() const { return m_finished; }

signals:
    // A complete spectrum file was written; data is the file after its header.
    void newSpectrumFile(const QByteArray& data, uint32_t timestamp, uint16_t measurementId,
                         uint32_t startFrequency, uint32_t stepSize, uint8_t rbw);

private:
    QStringList missingIndices() const;
    bool write();
    bool writeFile();
    void writeReadable(const QByteArray& bytes, QTextStream& out);

    QVector<QByteArray> m_fragments;
    quint8 m_fileType;
    QByteArray m_fileEntry;
    quint32 m_nextIndex = 0;
    QString m_filePath;
    QString m_partialPath;
    bool m_finished = false;
};
