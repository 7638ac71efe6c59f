/*
 * Runs the decoder from the command line: it reads the options, makes the downloads folder, checks
 * the inputs, decodes them and writes the summary. Packets go to standard output, messages and the
 * summary to standard error. An I/Q recording, an audio recording and lines of frames each take
 * their own path into the same DecodeRun. The exit status is 0 only when the chosen input could be
 * read.
 */
#include "DecodeOptions.h"
#include "DecodeRun.h"

#include "obc-packet-helpers/registerObcTypes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

// Also the exit status for wrong options and for a downloads folder that cannot be made.
constexpr int kBadInput = 2;

// Charts are drawn for their PNG files only: no display is needed.
void useOffscreenPlatform() {
    // Qt picks its platform while QApplication is constructed, so this has to run before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Every input is opened before the first frame is decoded, so that a
// misspelt file name costs nothing.
bool openInputs(const QStringList& names, std::vector<std::unique_ptr<QFile>>& files, QTextStream& err) {
    // Without names, the frames come from standard input, as they do for "-".
    const QStringList inputs = names.isEmpty() ? QStringList{QStringLiteral("-")} : names;
    for (const QString& name : inputs) {
        auto file = std::make_unique<QFile>(name == QLatin1String("-") ? QString() : name);
        // Standard input is opened through its existing handle and needs no file name. Text mode
        // turns the "\r\n" ends of named files into "\n".
        const bool opened = name == QLatin1String("-") ? file->open(stdin, QIODevice::ReadOnly)
                                                       : file->open(QIODevice::ReadOnly | QIODevice::Text);
        if (!opened) {
            err << "tidewatch-decode: cannot read " << name << ": " << file->errorString() << '\n';
            return false;
        }
        files.push_back(std::move(file));
    }
    return true;
}

// The recording is read by the SDR chain; this only finds out beforehand
// why it could not be.
bool canRead(const QString& name, QTextStream& err) {
    QFile file(name);
    if (file.open(QIODevice::ReadOnly))
        return true;
    err << "tidewatch-decode: cannot read " << name << ": " << file.errorString() << '\n';
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenPlatform();
    QApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    DecodeOptions options;
    QString error;
    if (!DecodeOptions::parse(application.arguments(), options, error)) {
        err << "tidewatch-decode: " << error << "\n\n" << DecodeOptions::helpText();
        return kBadInput;
    }
    // Help is answered before anything is created on disk.
    if (options.help) {
        out << DecodeOptions::helpText();
        return 0;
    }
    if (!QDir().mkpath(options.downloadsFolder)) {
        err << "tidewatch-decode: cannot make the folder " << options.downloadsFolder << '\n';
        return kBadInput;
    }
    const bool fromRecording = !options.iqPath.isEmpty();
    const bool fromAudio = !options.wavPath.isEmpty();
    std::vector<std::unique_ptr<QFile>> inputs;
    // An audio recording skips both checks, as decodeAudioRecording() reports its own reason; it
    // also keeps openInputs() from falling back to standard input.
    if (fromRecording ? !canRead(options.iqPath, err)
                      : !fromAudio && !openInputs(options.inputs, inputs, err))
        return kBadInput;

    k1obc::registerObcTypes();
    // DecodeRun needs a folder ending in "/". QDir drops a final slash, so "out" and "out/" both
    // become "out/".
    DecodeRun run(options, QDir(options.downloadsFolder).path() + QLatin1Char('/'), out);
    for (const auto& input : inputs)
        run.decode(*input);
    // What was decoded before a failed read still counts.
    const bool recordingRead = !fromRecording || run.decodeRecording(options.iqPath, options.offsetHz);
    if (!recordingRead)
        err << "tidewatch-decode: cannot read the recording " << options.iqPath << '\n';
    QString audioError;
    const bool audioRead = !fromAudio || run.decodeAudioRecording(options.wavPath, audioError);
    if (!audioRead)
        err << "tidewatch-decode: cannot read " << options.wavPath << ": " << audioError << '\n';
    // Runs after a failed read too, and before the summary, so that whatever was in progress is
    // ended first.
    run.finish();
    run.writeSummary(err);
    return recordingRead && audioRead ? 0 : kBadInput;
}
