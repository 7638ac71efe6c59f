#include "DecodeOptions.h"
#include "DecodeRun.h"
#include "DecoderNotes.h"
#include "ToolCommandLine.h"

#include "obc-packet-helpers/registerObcTypes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Charts are drawn for their PNG files only: no display is needed.
void useOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Frame files are ASCII text. A recording given instead shows itself by
// its bytes: more than a tenth of the first 4 kB are control bytes other
// than white space, DEL or above 127 (an 8-bit recording's silence is
// 0x7F and 0x80).
bool looksBinary(QFile& file) {
    const QByteArray start = file.peek(4096);
    const auto binary = std::count_if(start.cbegin(), start.cend(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte >= 0x7F;
    });
    return binary * 10 > start.size();
}

// Every input is opened before the first frame is decoded, so that a
// misspelt file name costs nothing.
bool openInputs(const QStringList& names, std::vector<std::unique_ptr<QFile>>& files,
                const ToolCommandLine& commandLine) {
    const QStringList inputs = names.isEmpty() ? QStringList{QStringLiteral("-")} : names;
    for (const QString& name : inputs) {
        auto file = std::make_unique<QFile>(name == QLatin1String("-") ? QString() : name);
        const bool opened = name == QLatin1String("-") ? file->open(stdin, QIODevice::ReadOnly)
                                                       : file->open(QIODevice::ReadOnly | QIODevice::Text);
        if (!opened) {
            commandLine.message(QStringLiteral("cannot read %1: %2").arg(name, file->errorString()));
            return false;
        }
        if (looksBinary(*file)) {
            commandLine.message(QStringLiteral("%1 looks like a recording, not frames: use --iq")
                                    .arg(name == "-" ? "standard input" : name));
            return false;
        }
        files.push_back(std::move(file));
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenPlatform();
    DecoderNotes::install();
    QApplication application(argc, argv);
    ToolCommandLine commandLine(
        QStringLiteral("tidewatch-decode"),
        QStringLiteral(
            "Decodes downlink frames of KELP-1, KELP-P and VEX-1 as the station does. Input: one frame per "
            "line, "
            "upper-case hexadecimal or a line of the station's packet log (\"Timestamp: ...\\tSource: "
            "...\\tENCODED data: HEX\"), or with --iq a recording of the downlink, demodulated at all four "
            "bit "
            "rates at once and decoded as received: sync packets switch the mode, KELP-1 framing is removed. "
            "Decoded packets go to standard output, messages and a summary to standard error. Exit status 0 "
            "when the input was read, 2 for bad options or unreadable input."));
    DecodeOptions::describe(commandLine);
    if (const auto status = commandLine.parse(application.arguments())) {
        return *status;
    }
    DecodeOptions options;
    QString error;
    if (!options.read(commandLine, error)) {
        return commandLine.usageError(error);
    }
    if (!QDir().mkpath(options.downloadsFolder)) {
        commandLine.message(QStringLiteral("cannot make the folder %1").arg(options.downloadsFolder));
        return ToolBadUsage;
    }
    const bool fromRecording = !options.iqPath.isEmpty();
    const bool fromAudio = !options.wavPath.isEmpty();
    std::vector<std::unique_ptr<QFile>> inputs;
    if (!fromRecording && !fromAudio && !openInputs(options.inputs, inputs, commandLine)) {
        return ToolBadUsage;
    }

    k1obc::registerObcTypes();
    QTextStream out(stdout);
    QTextStream err(stderr);
    DecodeRun run(options, commandLine, QDir(options.downloadsFolder).path() + QLatin1Char('/'), out);
    for (const auto& input : inputs) {
        run.decode(*input);
    }
    // What was decoded before a failed read still counts.
    const bool recordingRead = !fromRecording || run.decodeRecording();
    const bool audioRead = !fromAudio || run.decodeAudioRecording();
    const bool logKept = run.finish();
    run.writeSummary(err);
    return recordingRead && audioRead && logKept ? ToolDone : ToolBadUsage;
}
