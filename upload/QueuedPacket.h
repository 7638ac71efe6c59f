#pragma once

#include <QString>

// One packet waiting for the collection server: the decoded packet text and
// the id of the satellite that sent it ("kelp1", "kelpp", "vex1").
struct QueuedPacket {
    QString packet;
    QString satellite;
};
