#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// A command chosen in the interface, as it goes to the satellite: the frame
// bytes and a one-line description for the operator.
class UplinkCommand {
public:
    // Custom frames (text or bytes) are padded with zero bytes to this size.
    static constexpr int customFrameBytes = 64;

    // A QString is custom text (Latin-1), a QByteArray custom bytes; otherwise
    // the first uplink record type the variant converts to. The frame stays
    // empty when the variant holds none of these.
    static UplinkCommand fromVariant(const QVariant& command);

    QByteArray frame;
    QString description;
    // The frame holds the HAM repeater's key: it must never be logged.
    bool carriesKey = false;
};
