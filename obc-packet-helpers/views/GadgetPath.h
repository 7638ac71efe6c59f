#pragma once

#include <QString>
#include <QVariant>

namespace k1obc {

// Reads a property of a packet record by its path through the nested
// records, for example "obc.motionSensor1.gyroscope" or
// "acknowledgedCommands[2]". An invalid QVariant when a step does not exist.
QVariant readGadgetPath(const QVariant& root, const QString& path);

} // namespace k1obc
