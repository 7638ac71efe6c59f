#pragma once

#include "DecodeOptions.h"

#include "decoding/AnnouncedPacket.h"

#include <QString>
#include <QTextStream>

// Writes announced packets to standard output in the chosen form.
class PacketPrinter {
public:
    PacketPrinter(QTextStream& out, DecodeOptions::Format format) : m_out(out), m_format(format) {}

    // Text: "--- <time> <source> | <type> | <encoding> | <satellite> | auth <auth> ---", the
    // readable text (the decoded bytes for packets without one) and an empty
    // line. JSON lines: one compact object of the texts, the field names as
    // keys, with the frame as received under "encoded".
    void print(const AnnouncedPacket& packet, const QString& encodedHex);

private:
    QTextStream& m_out;
    DecodeOptions::Format m_format;
};
