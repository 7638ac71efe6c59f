/*
 * Sorts incoming fragments into one FileDownload at a time. addFragment trims the fragment to its
 * real length, drops it if the same bytes are already held, closes the current download and starts
 * another when the fragment does not continue it, and then stores the data. The last index ends
 * the download, with or without gaps. m_basePath, m_fileEntry and m_received outlive the finish so
 * that late copies can still be recognised.
 */
#include "decoding/FileReassembly.h"

#include "decoding/DownloadFileName.h"
#include "decoding/FileDownload.h"
#include "decoding/SpectrumReceiver.h"

#include <QDebug>

FileReassembly::FileReassembly(const QString& downloadsFolder, SpectrumReceiver* spectrumReceiver)
    : m_downloadsFolder(downloadsFolder), m_spectrumReceiver(spectrumReceiver) {}

FileReassembly::~FileReassembly() = default;

void FileReassembly::addFragment(const k1obc::FileDownloadPacket& packet, const QString& prefix) {
    const quint16 index = packet.index();
    const k1obc::FileEntry entry = packet.entry();
    const QString basePath =
        m_downloadsFolder + prefix + QLatin1Char('_') + DownloadFileName::safe(entry.name());
    // Fragment i holds the file bytes from i × 217; the last one is cut to the file's size.
    constexpr int fragmentBytes = k1obc::FileDownloadPacket::fragmentBytes;
    // For a 500-byte file, index 2 leaves 500 − 434 = 66 valid bytes. Index 3 gives −151, beyond
    // the stated size, and keeps all 217.
    const qint64 remaining = qint64(entry.size()) - qint64(index) * fragmentBytes;
    const int valid = remaining < 0 ? fragmentBytes : int(qMin<qint64>(fragmentBytes, remaining));
    const QByteArray data = packet.data().left(valid);

    const bool sameFile = m_download && basePath == m_basePath && entry.toByteArray() == m_fileEntry &&
                          size_t(packet.count()) == m_received.size();
    // A copy of fragment 0 must be caught here, before the rule below would restart the file.
    if (sameFile && size_t(index) < m_received.size() && m_received[index] == data) {
        qInfo() << "File fragment" << index << "of" << m_basePath << "already received, dropped";
        return;
    }
    // Fragment 0 starts a file afresh. A fragment of another file means the
    // rest of the current one was lost: it must not be written into it.
    if (index == 0 || !sameFile || m_download->isFinished()) {
        // Must come before start, which replaces the FileDownload and would discard its unsaved
        // fragments.
        finishCurrent();
        start(basePath, packet.count(), entry);
    }
    if (size_t(index) < m_received.size())
        m_received[index] = data;
    m_download->addFragment(index, data);
    if (packet.count() == index + 1)
        m_download->finish();
}

void FileReassembly::finishCurrent() {
    if (m_download && !m_download->isFinished())
        m_download->finish();
}

void FileReassembly::start(const QString& basePath, quint16 fragmentCount, const k1obc::FileEntry& entry) {
    if (m_download)
        m_download->disconnect();
    m_download = std::make_unique<FileDownload>(basePath, fragmentCount, entry);
    m_basePath = basePath;
    m_fileEntry = entry.toByteArray();
    m_received.assign(fragmentCount, std::nullopt);
    if (m_spectrumReceiver)
        QObject::connect(m_download.get(), &FileDownload::newSpectrumFile, m_spectrumReceiver,
                         &SpectrumReceiver::newSpectrumFile);
}
