#pragma once

#include "obc-packet-helpers/FileDownloadPacket.h"

#include <QString>

#include <memory>

class FileDownload;
class SpectrumReceiver;

// The packet decoder's bookkeeping of downloaded files: which file the
// fragments belong to, when a new download starts and when one is finished.
// Files land in the downloads folder as <prefix>_<name>.satfile.
class FileReassembly {
public:
    // Finished spectrum files are handed to spectrumReceiver, when there is one.
    FileReassembly(const QString& downloadsFolder, SpectrumReceiver* spectrumReceiver);
    ~FileReassembly();

    void addFragment(const k1obc::FileDownloadPacket& packet, const QString& prefix);
    // Finishes the download in progress, if any.
    void finishCurrent();

private:
    void start(const QString& basePath, quint16 fragmentCount, quint8 fileType);

    QString m_downloadsFolder;
    SpectrumReceiver* m_spectrumReceiver;
    // Null until the first fragment; a finished download counts as none.
    std::unique_ptr<FileDownload> m_download;
    QString m_basePath;
};
