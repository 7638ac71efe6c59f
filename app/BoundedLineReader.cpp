#include "app/BoundedLineReader.h"

#include <QDebug>
#include <QIODevice>

namespace {

// Overlong lines are read through in pieces of this size.
constexpr qint64 kSkipChunkBytes = 64 * 1024;

bool endsLine(const QByteArray& piece) {
    return piece.endsWith('\n');
}

} // namespace

BoundedLineReader::BoundedLineReader(QIODevice& device, const QString& name, int maxLineBytes)
    : m_device(device), m_name(name), m_maxLineBytes(maxLineBytes) {}

bool BoundedLineReader::readLine(QByteArray& line) {
    // The longest line with its "\r\n"; a piece of this size without a line
    // end is the start of a longer line.
    const qint64 pieceBytes = qint64(m_maxLineBytes) + 2;
    for (;;) {
        // readLine(n) reads at most n - 1 bytes.
        line = m_device.readLine(pieceBytes + 1);
        if (line.isEmpty()) {
            return false;
        }
        ++m_lineNumber;
        const bool complete = endsLine(line) || line.size() < pieceBytes;
        if (!complete) {
            skipRestOfLine();
        }
        if (line.endsWith('\n')) {
            line.chop(1);
        }
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (complete && line.size() <= m_maxLineBytes) {
            return true;
        }
        qWarning().noquote() << QStringLiteral("%1: line %2 is longer than %3 bytes, skipped")
                                    .arg(m_name)
                                    .arg(m_lineNumber)
                                    .arg(m_maxLineBytes);
    }
}

void BoundedLineReader::skipRestOfLine() {
    for (;;) {
        const QByteArray piece = m_device.readLine(kSkipChunkBytes + 1);
        if (piece.isEmpty() || endsLine(piece)) {
            return;
        }
    }
}
