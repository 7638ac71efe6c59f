#pragma once

#include <QByteArray>
#include <QString>
#include <QTextStream>

namespace k1obc {

// A downloaded file of type UniversalMeasurement turned into readable text.
// The file holds no labels: it begins with bytes 1 to 21 of the measurement
// request that ordered it (UplinkMeasurementRequestPacket), and the selection
// and intervals of that header say which samples follow, in which order, at
// which elapsed times. Each time some group is due, an "========== Elapsed
// time: " line heads the samples of the due groups in the order solar, PCU,
// motion, computer and radio, radiation. A file that ends early is written
// up to the time step in which its data ends, the rest of that step read as
// zeros: its header alone could otherwise make a few bytes render as
// gigabytes of zeros (65535 minutes at 100 ms steps). Duration 0 writes
// nothing.
class UniversalMeasurementFile {
public:
    static constexpr int headerBytes = 21;

    // Writes as it reads, so that a long measurement never has to fit in memory.
    static void render(const QByteArray& file, QTextStream& out);
    static QString render(const QByteArray& file);
};

} // namespace k1obc
