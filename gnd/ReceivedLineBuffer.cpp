/*
 * Collects received bytes as text and hands back each line once its line feed has arrived; an
 * unfinished line that grows too long is thrown away up to its next line feed.
 */
#include "gnd/ReceivedLineBuffer.h"

#include <QDebug>

QStringList ReceivedLineBuffer::append(const QByteArray& bytes) {
    // Some servers end their texts with NUL bytes; what follows one is still text.
    m_pending += QString::fromUtf8(QByteArray(bytes).replace('\0', QByteArray()));
    QStringList lines;
    for (int lineFeed; (lineFeed = m_pending.indexOf(QLatin1Char('\n'))) >= 0;) {
        const QString line = m_pending.left(lineFeed).trimmed();
        m_pending.remove(0, lineFeed + 1);
        if (!m_skippingRestOfLine) {
            lines << line;
        }
        // The first line feed after an overflow ends the discarded line, so the lines behind it
        // count again.
        m_skippingRestOfLine = false;
    }
    if (m_skippingRestOfLine) {
        m_pending.clear();
    } else if (m_pending.size() > maxPendingChars) {
        qWarning() << "Dropped" << m_pending.size() << "received characters without a line end";
        m_pending.clear();
        m_skippingRestOfLine = true;
    }
    return lines;
}
