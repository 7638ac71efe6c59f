#include "SimOptions.h"

#include "frontends/simulation/WavWriter.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// tidewatch-sim: writes a simulated pass as an 8-bit I/Q recording that the
// SDR front-end can play back, or as the audio a receiver feeds the sound
// card (--audio), for tests, sensitivity measurements and for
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
    if (options.audio) {
        const std::vector<std::int16_t> audio = simulateAudioPass(options.pass, options.packets);
        if (!writeMonoWav(QFile::encodeName(options.outputPath).toStdString(), 44100, audio)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(options.outputPath));
            return 1;
        }
        std::printf("%s: %zu samples (%.2f s) at 44100 samples/s\n", qPrintable(options.outputPath),
                    audio.size(), static_cast<double>(audio.size()) / 44100);
        return 0;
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
