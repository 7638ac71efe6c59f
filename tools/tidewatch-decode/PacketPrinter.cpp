/*
 * Writes one announced packet to the stream, as a JSON object or as a headed text block, and
 * flushes it.
 */
#include "PacketPrinter.h"

#include <QJsonDocument>
#include <QJsonObject>

void PacketPrinter::print(const AnnouncedPacket& packet, const QString& encodedHex) {
    if (m_format == DecodeOptions::Format::JsonLines) {
        // QJsonObject keeps its keys sorted, so they come out alphabetically, not in the order
        // listed here.
        const QJsonObject object{
            {QStringLiteral("timestamp"), packet.timestamp}, {QStringLiteral("source"), packet.source},
            {QStringLiteral("type"), packet.type},           {QStringLiteral("encoding"), packet.encoding},
            {QStringLiteral("auth"), packet.auth},           {QStringLiteral("satellite"), packet.satellite},
            {QStringLiteral("decoded"), packet.decoded},     {QStringLiteral("readable"), packet.readable},
            {QStringLiteral("encoded"), encodedHex},
        };
        // The compact form escapes line breaks inside the texts, which keeps each packet on one
        // line.
        m_out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    } else {
        m_out << "--- " << packet.timestamp << ' ' << packet.source << " | " << packet.type << " | "
              << packet.encoding << " | " << packet.satellite;
        if (!packet.auth.isEmpty())
            m_out << " | auth " << packet.auth;
        m_out << " ---\n" << (packet.readable.isEmpty() ? packet.decoded : packet.readable) << "\n\n";
    }
    // Without this a packet could wait in the buffer while more input is read.
    m_out.flush();
}
