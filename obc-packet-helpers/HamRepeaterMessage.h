#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// A message relayed by the on-board amateur repeater.
class HamRepeaterMessage {
    Q_GADGET
    K1OBC_RECORD(HamRepeaterMessage, 30)
    K1OBC_FIELD(0, 29, QString, content, setContent)
    Q_PROPERTY(int rssi READ rssi WRITE setRssi)

public:
    // The satellite's own signal-strength figure: one signed byte, unscaled.
    int rssi() const { return qint8(m_bytes[29]); }
    void setRssi(int value) { m_bytes[29] = quint8(value); }

    static HamRepeaterMessage placeholder() { return HamRepeaterMessage(); }
};
static_assert(sizeof(HamRepeaterMessage) == HamRepeaterMessage::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::HamRepeaterMessage)
