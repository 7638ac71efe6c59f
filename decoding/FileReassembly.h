#pragma once

#include "obc-packet-helpers/FileDownloadPacket.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class FileDownload;
class SpectrumReceiver;

// The packet decoder's bookkeeping of downloaded files: which file the
// fragments belong to, when a new download starts and when one is finished.
// Files land in the downloads folder as <prefix>_<name>.satfile. Two
// front-ends (the SDR and the ground-station link) may deliver the same
// fragments: a fragment the current or the just-finished download already
// holds changes nothing, so that a second copy neither ends the download in
// progress nor opens a stray one after the file is complete.
class FileReassembly {
public:
    // Finished spectrum files are handed to spectrumReceiver, when there is one.
    FileReassembly(const QString& downloadsFolder, SpectrumReceiver* spectrumReceiver);
    ~FileReassembly();

    void addFragment(const k1obc::FileDownloadPacket& packet, const QString& prefix);
    // Finishes the download in progress, if any.
    void finishCurrent();

private:
    void start(const QString& basePath, quint16 fragmentCount, const k1obc::FileEntry& entry);

    QString m_downloadsFolder;
    SpectrumReceiver* m_spectrumReceiver;
    // Null until the first fragment; a finished download counts as none.
    std::unique_ptr<FileDownload> m_download;
    QString m_basePath;
    // The file entry of the current (or just-finished) download and the
    // fragments it was given, by index.
    QByteArray m_fileEntry;
    std::vector<std::optional<QByteArray>> m_received;
};
