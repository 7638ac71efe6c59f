#pragma once

#include <QString>
#include <QVariant>

// A packet as the decoder announces it (PacketDecoder::newPacket), in the
// order of the signal's arguments.
struct AnnouncedPacket {
    // ISO 8601 UTC time of reception.
    QString timestamp;
    QString source;
    QString type;
    QString encoding;
    // The last 10 bytes in upper-case hexadecimal; empty for sync packets.
    QString auth;
    QString satellite;
    // The whole decoded packet in upper-case hexadecimal.
    QString decoded;
    QString readable;
    QVariant packet;
    int rssi = 0;
};
