#include "DecodeOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdlib>

namespace {

// A recording spans half its sample rate on either side of its centre.
constexpr int maxOffsetHz = 125000;

const QCommandLineOption
    kSatellite(QStringLiteral("satellite"),
               QStringLiteral("Satellite the frames come from: kelp1 (default), kelpp or vex1."),
               QStringLiteral("name"), QStringLiteral("kelp1"));
const QCommandLineOption
    kFormat(QStringLiteral("format"),
            QStringLiteral("text (default): each packet's readable text under a one-line "
                           "header; jsonl: one JSON object per packet."),
            QStringLiteral("form"), QStringLiteral("text"));
const QCommandLineOption
    kDownloads(QStringLiteral("downloads"),
               QStringLiteral("Folder for reassembled files and spectrum CSV and PNG files "
                              "(default: downloads)."),
               QStringLiteral("dir"), QStringLiteral("downloads"));
const QCommandLineOption
    kAsReceived(QStringLiteral("as-received"),
                QStringLiteral("Decode the frames as a receiver delivers them: sync packets "
                               "switch the mode, KELP-1 framing is removed, unknown lengths "
                               "are rejected."));
const QCommandLineOption
    kIq(QStringLiteral("iq"),
        QStringLiteral("Demodulate an 8-bit unsigned I/Q recording at 250000 samples/s (as rtl_sdr "
                       "writes it) through the station's SDR chain instead of reading frame files; "
                       "packets come with the sources \"SDR 1250 BPS\" to \"SDR 12500 BPS\"."),
        QStringLiteral("file"));
const QCommandLineOption
    kWav(QStringLiteral("wav"),
         QStringLiteral("Demodulate a mono recording of a receiver's audio output (WAV at any sample rate) "
                        "through the station's sound-card chain instead of reading frame files; packets "
                        "come with the source \"Audio 1250 BPS\"."),
         QStringLiteral("file"));
const QCommandLineOption
    kOffset(QStringLiteral("offset"),
            QStringLiteral("With --iq: the signal's offset from the recording's centre, whole Hz "
                           "between -125000 and 125000 (default 0)."),
            QStringLiteral("Hz"), QStringLiteral("0"));
const QCommandLineOption kHelp(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help."));

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Decodes downlink frames of KELP-1, KELP-P and VEX-1 as the station does. Input: one frame "
        "per line, upper-case hexadecimal or a line of the station's packet log "
        "(\"Timestamp: ...\\tSource: ...\\tENCODED data: HEX\"), or with --iq a recording of the "
        "downlink, demodulated at all four bit rates at once and decoded as received: sync packets "
        "switch the mode, KELP-1 framing is removed. Decoded packets go to standard "
        "output, messages and a summary to standard error. Exit status 0 when the input was "
        "read, 2 for bad options or unreadable input."));
    parser.addOptions({kSatellite, kFormat, kDownloads, kAsReceived, kIq, kWav, kOffset, kHelp});
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Files to decode in order; none or - reads standard input."),
                                 QStringLiteral("[files...]"));
}

bool fail(QString& error, const QString& message) {
    error = message;
    return false;
}

// A recording is demodulated instead of frame files, never beside them.
bool parseRecording(const QCommandLineParser& parser, DecodeOptions& options, QString& error) {
    if (parser.isSet(kWav)) {
        options.wavPath = parser.value(kWav);
        if (parser.isSet(kIq) || !options.inputs.isEmpty())
            return fail(error, QStringLiteral("--wav, --iq and frame files are alternatives: give one"));
        return !parser.isSet(kOffset) || fail(error, QStringLiteral("--offset applies to --iq only"));
    }
    if (!parser.isSet(kIq))
        return !parser.isSet(kOffset) || fail(error, QStringLiteral("--offset applies to --iq only"));
    options.iqPath = parser.value(kIq);
    if (options.iqPath.isEmpty())
        return fail(error, QStringLiteral("--iq needs a recording"));
    if (!options.inputs.isEmpty())
        return fail(error, QStringLiteral("--iq and frame files are alternatives: give one or the other"));
    bool isNumber = false;
    options.offsetHz = parser.value(kOffset).toInt(&isNumber);
    if (!isNumber || std::abs(options.offsetHz) > maxOffsetHz)
        return fail(error, QStringLiteral("--offset is a whole number of Hz between -125000 and 125000"));
    return true;
}

} // namespace

bool DecodeOptions::parse(const QStringList& arguments, DecodeOptions& options, QString& error) {
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments))
        return fail(error, parser.errorText());
    options.help = parser.isSet(kHelp);

    const QString satellite = parser.value(kSatellite);
    if (satellite == QLatin1String("kelp1"))
        options.satellite = SatelliteChanger::Satellites::KELP1;
    else if (satellite == QLatin1String("kelpp"))
        options.satellite = SatelliteChanger::Satellites::KELPP;
    else if (satellite == QLatin1String("vex1"))
        options.satellite = SatelliteChanger::Satellites::VEX1;
    else
        return fail(error, QStringLiteral("--satellite is kelp1, kelpp or vex1"));

    const QString format = parser.value(kFormat);
    if (format != QLatin1String("text") && format != QLatin1String("jsonl"))
        return fail(error, QStringLiteral("--format is text or jsonl"));
    options.format = format == QLatin1String("text") ? Format::Text : Format::JsonLines;

    options.downloadsFolder = parser.value(kDownloads);
    if (options.downloadsFolder.isEmpty())
        return fail(error, QStringLiteral("--downloads needs a folder"));
    options.asReceived = parser.isSet(kAsReceived);
    options.inputs = parser.positionalArguments();
    return parseRecording(parser, options, error);
}

QString DecodeOptions::helpText() {
    QCommandLineParser parser;
    describe(parser);
    // The usage line names the program as it was called; the help names it plainly.
    QString text = parser.helpText();
    const QString calledAs = QCoreApplication::arguments().value(0);
    const int at = calledAs.isEmpty() ? -1 : text.indexOf(calledAs);
    if (at >= 0)
        text.replace(at, calledAs.size(), QStringLiteral("tidewatch-decode"));
    return text;
}
