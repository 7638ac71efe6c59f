/*
 * Searches a file of many element sets for one satellite and turns the pair it finds into an
 * ElementSet. findLines matches on line number and catalogue columns alone; load then applies the
 * strict check before parsing.
 */
#include "tracking/TleFile.h"

#include "app/BoundedLineReader.h"
#include "tracking/TleLayout.h"
#include "tracking/TwoLineElements.h"

#include <QFile>

namespace {

// An element line has 69 columns; some files carry a few more (a comment, or
// a verification run's time range).
constexpr int kMaxLineBytes = 1024;

bool isLineFor(const QString& line, QChar lineNumber, long satId) {
    const int end = TleLayout::kCatalogueNumber.last + 1;
    if (line.size() < end || line[0] != lineNumber || line[1] != QLatin1Char(' ')) {
        return false;
    }
    const QString field =
        line.mid(TleLayout::kCatalogueNumber.first, end - TleLayout::kCatalogueNumber.first);
    // Comparing decoded numbers lets plain and Alpha-5 spellings match alike. A field that cannot
    // be decoded gives -1, which equals no valid satId.
    return TwoLineElements::decodeCatalogueNumber(field.toStdString()) == satId;
}

} // namespace

QStringList TleFile::findLines(const QString& path, long satId) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    BoundedLineReader reader(file, path, kMaxLineBytes);
    QByteArray bytes;
    const auto readLine = [&](QString& line) {
        if (!reader.readLine(bytes)) {
            return false;
        }
        // Latin-1 maps each byte to one character, so column positions survive the conversion.
        line = QString::fromLatin1(bytes);
        return true;
    };
    QString line;
    bool haveLine = false;
    while (haveLine || readLine(line)) {
        haveLine = false;
        if (line.startsWith(QLatin1String("<!"))) {
            return {};
        }
        if (!isLineFor(line, QLatin1Char('1'), satId)) {
            continue;
        }
        const QString line1 = line;
        if (!readLine(line)) {
            break;
        }
        if (isLineFor(line, QLatin1Char('2'), satId)) {
            return {line1, line};
        }
        // A broken pair: the line after it may start the next one.
        haveLine = true;
    }
    return {};
}

bool TleFile::load(const QString& path, long satId, ElementSet& elements) {
    const QStringList lines = findLines(path, satId);
    if (lines.size() != 2) {
        return false;
    }
    // Cutting to 69 columns drops trailing extras and keeps the checksum in column 68.
    const std::string line1 = lines[0].left(TleLayout::kLineLength).toStdString();
    const std::string line2 = lines[1].left(TleLayout::kLineLength).toStdString();
    // The check must come before parse, which reports failure only as a default ElementSet. On
    // false, elements keeps its previous value.
    if (!TwoLineElements::check(line1, line2)) {
        return false;
    }
    elements = TwoLineElements::parse(line1, line2);
    return true;
}
