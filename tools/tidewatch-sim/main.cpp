#include "SimOptions.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// tidewatch-sim: writes a simulated pass as an 8-bit I/Q recording that the
// SDR front-end can play back, for tests, sensitivity measurements and for
// rehearsing a station.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const SimOptions options = SimOptions::parse(QCoreApplication::arguments());
    if (!options.help.isEmpty()) {
        std::printf("%s", qPrintable(options.help));
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 1;
    }
    const std::vector<std::uint8_t> iq = simulatePass(options.pass, options.packets);
    QFile file(options.outputPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(iq.data()), static_cast<qint64>(iq.size())) !=
            static_cast<qint64>(iq.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(options.outputPath));
        return 1;
    }
    const double sampleRateHz = options.pass.signal.carrier.sampleRateHz;
    std::printf("%s: %zu samples (%.2f s) at %.0f samples/s\n", qPrintable(options.outputPath), iq.size() / 2,
                static_cast<double>(iq.size()) / 2 / sampleRateHz, sampleRateHz);
    return 0;
}
