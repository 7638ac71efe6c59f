#include "DecodeOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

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
const QCommandLineOption kHelp(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help."));

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Decodes downlink frames of KELP-1, KELP-P and VEX-1 as the station does. Input: one frame "
        "per line, upper-case hexadecimal or a line of the station's packet log "
        "(\"Timestamp: ...\\tSource: ...\\tENCODED data: HEX\"). Decoded packets go to standard "
        "output, messages and a summary to standard error. Exit status 0 when the input was "
        "read, 2 for bad options or unreadable input."));
    parser.addOptions({kSatellite, kFormat, kDownloads, kAsReceived, kHelp});
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Files to decode in order; none or - reads standard input."),
                                 QStringLiteral("[files...]"));
}

bool fail(QString& error, const QString& message) {
    error = message;
    return false;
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
    return true;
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
