#include "SimOptions.h"
#include "TerminalProgress.h"
#include "ToolCommandLine.h"

#include "frontends/simulation/WavWriter.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const QString kProgram = QStringLiteral("tidewatch-sim");
// The rate of a sound card's recording.
constexpr int kAudioRateHz = 44100;

void reportWritten(const ToolCommandLine& commandLine, const QString& name, qint64 samples, double rateHz) {
    commandLine.message(QStringLiteral("%1: %2 samples (%3 s) at %4 samples/s")
                            .arg(name)
                            .arg(samples)
                            .arg(static_cast<double>(samples) / rateHz, 0, 'f', 2)
                            .arg(rateHz, 0, 'f', 0));
}

} // namespace

// tidewatch-sim: writes a simulated pass as an 8-bit I/Q recording that the
// SDR front-end can play back, for tests, sensitivity measurements and for
// rehearsing a station, or as the audio a receiver feeds the sound card
// (--audio). The I/Q recording is written as it is built, so a long
// pass costs the memory of one burst.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ToolCommandLine commandLine(
        kProgram, QStringLiteral(
                      "Writes what a satellite pass puts on the air as an 8-bit unsigned I/Q recording (cu8, "
                      "250000 samples/s unless --sample-rate says otherwise): a sync packet at 1250 bit/s, "
                      "then one coded frame per "
                      "packet. Exit status 0 when written, 2 for bad options or an unwritable output."));
    SimOptions::describe(commandLine);
    if (const auto status = commandLine.parse(QCoreApplication::arguments())) {
        return *status;
    }
    SimOptions options;
    QString error;
    if (!options.read(commandLine, error)) {
        return commandLine.usageError(error);
    }
    if (options.audio) {
        const std::vector<std::int16_t> audio =
            simulateAudioPass(options.pass, options.packets, kAudioRateHz);
        if (!writeMonoWav(QFile::encodeName(options.outputPath).toStdString(), kAudioRateHz, audio)) {
            commandLine.message(QStringLiteral("cannot write %1").arg(options.outputPath));
            return ToolBadUsage;
        }
        reportWritten(commandLine, options.outputPath, static_cast<qint64>(audio.size()), kAudioRateHz);
        return ToolDone;
    }
    const bool toStdout = options.outputPath == QLatin1String("-");
    QFile file(toStdout ? QString() : options.outputPath);
    const bool opened = toStdout ? file.open(stdout, QIODevice::WriteOnly) : file.open(QIODevice::WriteOnly);
    if (!opened) {
        commandLine.message(
            QStringLiteral("cannot write %1: %2").arg(options.outputPath, file.errorString()));
        return ToolBadUsage;
    }
    const double sampleRateHz = options.pass.signal.carrier.sampleRateHz;
    TerminalProgress progress(kProgram);
    qint64 written = 0;
    bool failed = false;
    simulatePass(options.pass, options.packets, [&](const std::uint8_t* iq, std::size_t lengthBytes) {
        const auto length = static_cast<qint64>(lengthBytes);
        failed = failed || file.write(reinterpret_cast<const char*>(iq), length) != length;
        written += length;
        progress.update(static_cast<double>(written) / 2 / sampleRateHz, "recording written");
    });
    progress.finish();
    if (failed || !file.flush()) {
        commandLine.message(
            QStringLiteral("cannot write %1: %2").arg(options.outputPath, file.errorString()));
        return ToolBadUsage;
    }
    reportWritten(commandLine, toStdout ? QStringLiteral("standard output") : options.outputPath, written / 2,
                  sampleRateHz);
    return ToolDone;
}
