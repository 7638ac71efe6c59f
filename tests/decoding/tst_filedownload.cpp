/*
 * Drives FileDownload the way a reception does: fragments go in by index, finish() closes the
 * download, and the files it leaves are compared byte for byte. A complete download becomes a
 * .satfile, an incomplete one a .satfile.partial which a later download of the same entry can fill
 * up. The tests share one base path in a temporary folder, so cleanup() has to remove both files
 * after each of them. A log message is announced before the call that writes it, and the test
 * fails if it does not come.
 */
#include "decoding/DownloadFileName.h"
#include "decoding/FileDownload.h"
#include "obc-packet-helpers/UniversalMeasurementFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Type numbers for the on-board entry. The type decides what finish() writes: text is cut at its
// first NUL, custom files keep their bytes, and the other three are rendered as readable text.
constexpr quint8 kText = 1;
constexpr quint8 kCustom = 20;
constexpr quint8 kSpectrum = 21;
constexpr quint8 kUniversalMeasurement = 22;
constexpr quint8 kInfoTable = 255;

// Fragments whose bytes a text encoding would alter: line ends, NUL, bytes above 0x7f.
const QByteArray kFragments[] = {
    QByteArray("first\nline\r\n", 12) + QByteArray(1, '\0'),
    QByteArray::fromHex("00ff80c3a90a0d7f"),
    QByteArray("\xe9t\xe9 \x01\x1f end", 11),
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// value in little-endian order over the width bytes at offset.
template <typename T> void put(QByteArray& bytes, int offset, T value) {
    // The caller names T, so the field width does not depend on the literal: put<quint32> of
    // 460000000 stores 00 0b 6b 1b, put<quint16> of 17 stores 11 00. The array must already cover
    // the field, and its size stays the same.
    char le[sizeof(T)];
    qToLittleEndian<T>(value, le);
    bytes.replace(offset, int(sizeof(T)), le, int(sizeof(T)));
}

// Upper case, as in the fragment lines and the entry line of a partial file.
QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// 2021-03-01T12:00:00Z, when the file was written on board.
constexpr quint32 kFileTime = 1614600000;

// The on-board entry of the downloaded file.
k1obc::FileEntry entry(quint8 type, quint32 fileTime = kFileTime) {
    k1obc::FileEntry fileEntry;
    fileEntry.setType(type);
    // No download below adds up to 651 bytes, yet the complete ones succeed: completeness goes by
    // the number of fragments, not by this size.
    fileEntry.setSize(651);
    fileEntry.setTimestamp(fileTime);
    fileEntry.setName(QStringLiteral("log"));
    return fileEntry;
}

// The first two lines of a partial file kept for the entry.
QString partialHead(quint8 type) {
    // The whole entry is written out in hex, so a change in any of its fields, even just the time,
    // makes it a different file.
    return "[FRAGMENTS_HEX]\nFile entry: " + hex(entry(type).toByteArray()) + "\n";
}

} // namespace

class TestFileDownload : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // As the program registers them for its queued connections.
        qRegisterMetaType<uint8_t>("uint8_t");
        qRegisterMetaType<uint16_t>("uint16_t");
        qRegisterMetaType<uint32_t>("uint32_t");
    }

    // Runs before every test and every data row. The base path has no extension; FileDownload
    // appends .satfile or .satfile.partial.
    void init() {
        QVERIFY(m_dir.isValid());
        m_base = m_dir.path() + "/kelp1_log";
    }

    // A partial file left behind would be merged into the next test's download. Removing a file
    // that is not there only returns false, so tests that write none need no special case.
    void cleanup() {
        QFile::remove(m_base + ".satfile");
        QFile::remove(m_base + ".satfile.partial");
    }

    void completeTextFileEndsAtItsFirstNul() {
        FileDownload download(m_base, 3, entry(kText));
        download.addFragment(0, "Hello, ");
        // The NUL sits in the middle of the second fragment, so the rest of that fragment and the
        // whole third one must be left out.
        download.addFragment(1, QByteArray("w\xf6rld", 5) + QByteArray(1, '\0') + "filler");
        download.addFragment(2, "more filler");
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^File download successful, .*kelp1_log.satfile"));
        QVERIFY(download.finish());
        QVERIFY(download.isFinished());
        // The received byte f6 is Latin-1 and the file is UTF-8, where the same letter takes the
        // two bytes c3 b6.
        QCOMPARE(QString::fromUtf8(readAll(m_base + ".satfile")), QString::fromLatin1("Hello, w\xf6rld"));
        QVERIFY(!QFile::exists(m_base + ".satfile.partial"));
        // A download can be finished successfully once; a second call reports false.
        QVERIFY(!download.finish());
    }

    void missingFragmentsWaitInThePartialFileForTheNextDownload() {
        FileDownload first(m_base, 3, entry(kCustom));
        first.addFragment(0, kFragments[0]);
        first.addFragment(2, kFragments[2]);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^File download unsuccessful, .*partial"));
        // finish() tells whether a complete file was written, isFinished() whether the download is
        // over. With fragment 1 missing the first is false and the second true.
        QVERIFY(!first.finish());
        QVERIFY(first.isFinished());
        QVERIFY(!QFile::exists(m_base + ".satfile"));
        // After the head comes one line per fragment in index order, hex or a marker for a gap,
        // and last the list of missing indices, counted from 0.
        QCOMPARE(QString::fromLatin1(readAll(m_base + ".satfile.partial")),
                 partialHead(kCustom) + hex(kFragments[0]) + "\n[FRAGMENT_MISSING]\n" + hex(kFragments[2]) +
                     "\nMissing fragment indices: 1\n");

        // Only the gap is sent this time. Fragments 0 and 2 come from the partial file, which is
        // deleted once the file is complete.
        FileDownload second(m_base, 3, entry(kCustom));
        second.addFragment(1, kFragments[1]);
        QVERIFY(second.finish());
        QCOMPARE(readAll(m_base + ".satfile"), kFragments[0] + kFragments[1] + kFragments[2]);
        QVERIFY(!QFile::exists(m_base + ".satfile.partial"));
    }

    void fragmentsReceivedNowWinOverTheKeptOnes() {
        // Fragment 1 stays missing in both downloads, so the result is again a partial file and
        // shows which version of fragment 0 was kept.
        QVERIFY(writePartial(
            (partialHead(kCustom) + "4F4C44\n[FRAGMENT_MISSING]\nMissing fragment indices: 1\n").toLatin1()));
        FileDownload download(m_base, 2, entry(kCustom));
        download.addFragment(0, "new");
        QVERIFY(!download.finish());
        // 6E6577 is "new" in hex: the fragment just received has replaced the kept one.
        QCOMPARE(QString::fromLatin1(readAll(m_base + ".satfile.partial")),
                 partialHead(kCustom) + "6E6577\n[FRAGMENT_MISSING]\nMissing fragment indices: 1\n");
    }

    // A newer file of the same name (another entry on board) must not be
    // completed with the older file's bytes, nor may a partial file of an
    // older form that names no entry.
    void partialFileOfAnotherFileIsNotUsed_data() {
        QTest::addColumn<QString>("kept");
        const QString fragments = "4F4C44\n[FRAGMENT_MISSING]\nMissing fragment indices: 1\n";
        // Name, type and size are the same and only the time is 60 s earlier, so the time alone
        // must tell the two files apart.
        QTest::newRow("older entry") << "[FRAGMENTS_HEX]\nFile entry: " +
                                            hex(entry(kCustom, kFileTime - 60).toByteArray()) + "\n" +
                                            fragments;
        QTest::newRow("no entry") << "[FRAGMENTS_HEX]\n" + fragments;
    }

    void partialFileOfAnotherFileIsNotUsed() {
        QFETCH(QString, kept);
        QVERIFY(writePartial(kept.toLatin1()));
        FileDownload download(m_base, 2, entry(kCustom));
        download.addFragment(1, "new");
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Partial file .* was kept for another file"));
        // If the kept fragment 0 were used, both fragments would be there and finish() would
        // succeed. Instead the partial file is rewritten under the new entry, with index 0 as the
        // gap.
        QVERIFY(!download.finish());
        QVERIFY(!QFile::exists(m_base + ".satfile"));
        QCOMPARE(QString::fromLatin1(readAll(m_base + ".satfile.partial")),
                 partialHead(kCustom) + "[FRAGMENT_MISSING]\n6E6577\nMissing fragment indices: 0\n");
    }

    void readsPartialFilesOfTheOlderTextForm() {
        // Without the [FRAGMENTS_HEX] line each line is taken as the plain text of one fragment.
        // The line ends only separate fragments and do not reach the finished file.
        QVERIFY(writePartial("first part\n[FRAGMENT_MISSING]\nthird part\nMissing fragment indices: 1\n"));
        FileDownload download(m_base, 3, entry(kCustom));
        download.addFragment(1, " second ");
        QVERIFY(download.finish());
        QCOMPARE(readAll(m_base + ".satfile"), QByteArray("first part second third part"));
    }

    void fragmentBeyondTheCountIsDropped() {
        FileDownload download(m_base, 3, entry(kText));
        // The count is 3, so the valid indices are 0 to 2.
        QTest::ignoreMessage(QtWarningMsg, "Fragment index should be less(!) than packetCount_priv");
        download.addFragment(5, "x");
        QVERIFY(!download.finish());
        // Nothing has been received after the drop, and finish() then leaves the download open,
        // unlike one that has some of its fragments.
        QVERIFY(!download.isFinished());
    }

    void outOfOrderFragmentsAreKept() {
        FileDownload download(m_base, 3, entry(kCustom));
        download.addFragment(0, "a");
        download.addFragment(2, "c");
        // After fragment 2 the next expected index is 3. A late fragment 1 draws the warning but
        // still goes into its own place, so the file reads "abc".
        QTest::ignoreMessage(QtWarningMsg, "Out of order fragment, expected no.3but received no.1");
        download.addFragment(1, "b");
        QVERIFY(download.finish());
        QCOMPARE(readAll(m_base + ".satfile"), QByteArray("abc"));
    }

    // Type 0 marks a deleted file. The download ends, but finish() returns false and neither a
    // complete nor a partial file appears.
    void deletedFileIsNotWritten() {
        FileDownload download(m_base, 1, entry(0));
        download.addFragment(0, "gone");
        QTest::ignoreMessage(QtInfoMsg, "Downloaded a deleted file, it will not be created");
        QVERIFY(!download.finish());
        QVERIFY(download.isFinished());
        QVERIFY(!QFile::exists(m_base + ".satfile"));
        QVERIFY(!QFile::exists(m_base + ".satfile.partial"));
    }

    // The count decides which file fails to open: 2 of 2 fragments lead to the .satfile, 1 of 2 to
    // the partial file.
    void unwritableFolderLosesTheFile_data() {
        QTest::addColumn<int>("received");
        QTest::addColumn<QString>("warning");
        QTest::newRow("complete file")
            << 2 << "Could not open file.*missing/x.satfilefor writing, discarding data";
        QTest::newRow("partial file")
            << 1 << "Could not open file.*x.satfile.partialfor writing, discarding data";
    }

    void unwritableFolderLosesTheFile() {
        QFETCH(int, received);
        QFETCH(QString, warning);
        // The folder "missing" is never created, so opening a file in it fails.
        FileDownload download(m_dir.path() + "/missing/x", 2, entry(kCustom));
        for (int i = 0; i < received; ++i)
            download.addFragment(quint16(i), "data");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QVERIFY(!download.finish());
        // The download still counts as finished, so its fragments are gone and must be requested
        // again.
        QVERIFY(download.isFinished());
    }

    void informationTableRendersEveryCompleteEntry() {
        // An entry takes 20 bytes: name at 0, type at 10, time at 12, size at 16. Two entries use
        // 40 of the 45 bytes, and the last five are too few for a third and are ignored.
        QByteArray table(45, '\0');
        table.replace(0, 7, "log.txt");
        table[10] = char(kText);
        put<quint32>(table, 12, 1614600000);
        put<quint32>(table, 16, 434);
        // This name fills all ten bytes and has no NUL after it, so reading must stop at the
        // field's end and not run on into the type.
        table.replace(20, 10, "spectrum01");
        table[30] = char(kSpectrum);
        // Above the signed 32-bit range: read as signed, the size would print as -294967296.
        put<quint32>(table, 36, 4000000000u);
        FileDownload download(m_base, 1, entry(kInfoTable));
        download.addFragment(0, table);
        QVERIFY(download.finish());
        QCOMPARE(QString::fromLatin1(readAll(m_base + ".satfile")),
                 QStringLiteral("========== File info 0\nname: log.txt\ntype: 1\n"
                                "timestamp: 1614600000 | 2021-03-01T12:00:00Z\nsize: 434\n\n"
                                "========== File info 1\nname: spectrum01\ntype: 21\n"
                                "timestamp: 0 | 1970-01-01T00:00:00Z\nsize: 4000000000\n\n"));
    }

    void spectrumFileIsRenderedAndHandedOn() {
        // The header is 21 bytes: time, start, stop and step as four 32-bit values, then two
        // 16-bit values at 16 and 18 and one byte at 20. The points follow directly.
        QByteArray file(21, '\0');
        put<quint32>(file, 0, 1614600000);
        put<quint32>(file, 4, 460000000);
        put<quint32>(file, 8, 460200000);
        put<quint32>(file, 12, 100000);
        put<quint16>(file, 16, 17);
        put<quint16>(file, 18, 42);
        file[20] = 3;
        // One byte per point. The expected levels fit byte / 2 - 131 in whole numbers: 0 gives
        // -131, 255 gives 127 - 131 = -4, and 0x51 = 81 gives 40 - 131 = -91.
        const QByteArray points = QByteArray::fromHex("00ff51");
        FileDownload download(m_base, 1, entry(kSpectrum));
        // The spy must be in place before finish(), which emits the signal.
        QSignalSpy handedOn(&download, &FileDownload::newSpectrumFile);
        download.addFragment(0, file + points);
        QVERIFY(download.finish());
        QCOMPARE(
            QString::fromLatin1(readAll(m_base + ".satfile")),
            QStringLiteral("time stamp: 1614600000\nstart frequency: 460000000\nstop frequency: 460200000\n"
                           "step size: 100000\nrbw: 3\nuplink serial: 17\nmeasurement id: 42\n"
                           "460000000: -131\n460100000: -4\n460200000: -91\n"));
        QCOMPARE(handedOn.count(), 1);
        // The signal carries the raw points without the header, then time, measurement id, start
        // frequency, step size and rbw. This is not the order of the header fields.
        const QList<QVariant> arguments = handedOn.first();
        QCOMPARE(arguments.at(0).toByteArray(), points);
        QCOMPARE(arguments.at(1).value<uint32_t>(), 1614600000u);
        QCOMPARE(arguments.at(2).value<uint16_t>(), uint16_t(42));
        QCOMPARE(arguments.at(3).value<uint32_t>(), 460000000u);
        QCOMPARE(arguments.at(4).value<uint32_t>(), 100000u);
        QCOMPARE(arguments.at(5).value<uint8_t>(), uint8_t(3));
    }

    void spectrumFileShorterThanItsHeaderIsNotHandedOn() {
        FileDownload download(m_base, 1, entry(kSpectrum));
        QSignalSpy handedOn(&download, &FileDownload::newSpectrumFile);
        // One byte less than the 21 of the header.
        download.addFragment(0, QByteArray(20, '\x01'));
        QTest::ignoreMessage(QtWarningMsg, "Downloaded spectrum file is shorter than a SpectrumFileHeader");
        // Still a success, since all fragments arrived: an empty file is written and only the
        // signal is held back.
        QVERIFY(download.finish());
        QCOMPARE(readAll(m_base + ".satfile"), QByteArray());
        QCOMPARE(handedOn.count(), 0);
    }

    void universalMeasurementIsWrittenAsText() {
        QByteArray file(21, '\0');
        file[6] = 1;          // one minute
        file[8] = char(0x80); // solar temperature
        file[16] = 30;        // every 30 s
        file.append(QByteArray::fromHex("fbff"));
        FileDownload download(m_base, 1, entry(kUniversalMeasurement));
        download.addFragment(0, file);
        QVERIFY(download.finish());
        const QString text = QString::fromUtf8(readAll(m_base + ".satfile"));
        // The layout of the text belongs to UniversalMeasurementFile. Here it only matters that
        // the received bytes pass through its render() unchanged; the line below guards against
        // two equal but empty results.
        QCOMPARE(text, k1obc::UniversalMeasurementFile::render(file));
        QVERIFY(text.startsWith("========== Elapsed time: 30000ms"));
    }

    // Each forbidden character becomes one underscore, so the length stays the same. A single dot
    // is kept, but in a run of two or more every dot is replaced: "../../etc" has six such
    // characters before "etc" and becomes "______etc".
    void downloadNamesStayInsideTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("ordinary") << "log_01.txt"
                                  << "log_01.txt";
        QTest::newRow("single dots") << ".a.b"
                                     << ".a.b";
        QTest::newRow("parent folder") << "../../etc"
                                       << "______etc";
        QTest::newRow("backslashes") << "..\\win.ini"
                                     << "___win.ini";
        QTest::newRow("drive") << "C:boot"
                               << "C_boot";
        QTest::newRow("absolute") << "/etc/pass"
                                  << "_etc_pass";
        QTest::newRow("control characters") << QString("a\nb\tc") + QChar(0x7f) << "a_b_c_";
        QTest::newRow("windows reserved") << "a<b>c?*|\""
                                          << "a_b_c____";
        QTest::newRow("dots run") << "a...b"
                                  << "a___b";
    }

    void downloadNamesStayInsideTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(DownloadFileName::safe(name), safe);
    }

private:
    // Plants the partial file of an earlier download, replacing any that is there. It is opened
    // without text mode, so line ends stay as given, and it is closed on return, before a
    // FileDownload reads it.
    bool writePartial(const QByteArray& content) const {
        QFile partial(m_base + ".satfile.partial");
        return partial.open(QIODevice::WriteOnly) && partial.write(content) == content.size();
    }

    // The folder and what is left in it are deleted together with the test object.
    QTemporaryDir m_dir;
    QString m_base;
};

QTEST_GUILESS_MAIN(TestFileDownload)
#include "tst_filedownload.moc"
