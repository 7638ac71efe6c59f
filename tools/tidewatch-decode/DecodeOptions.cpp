/*
 * Declares the decoder's options and turns the parsed values into checked settings. describe() has
 * to run before the command line is parsed and read() after it; read() takes the general settings,
 * then those of a recording, then those of Doppler tracking. The first problem ends the reading
 * with a message in `error`, and fields stored before it keep their new values, so the settings
 * are complete only when read() returns true. Options that belong to --iq or --tle are refused
 * without it rather than ignored.
 */
#include "DecodeOptions.h"

#include "SatelliteNames.h"

#include "frontends/IqChain.h"
#include "frontends/sources/ResamplingIqReader.h"

namespace {

// A recording spans half its chain rate on either side of its centre.
constexpr qint64 kMaxOffsetHz = IqChain::inputRateHz / 2;

// describe() registers these names and the readers ask for values by them. Qt only warns at run
// time about a name that was never registered, so a mismatch between the two would still compile.
const QString kSatellite = QStringLiteral("satellite");
const QString kFormat = QStringLiteral("format");
const QString kDownloads = QStringLiteral("downloads");
const QString kAsReceived = QStringLiteral("as-received");
const QString kIq = QStringLiteral("iq");
const QString kWav = QStringLiteral("wav");
const QString kInputFormat = QStringLiteral("input-format");
const QString kSampleRate = QStringLiteral("sample-rate");
const QString kOffset = QStringLiteral("offset");
const QString kRecordedAt = QStringLiteral("recorded-at");
const QString kOutputLog = QStringLiteral("output-log");
const QString kTle = QStringLiteral("tle");
const QString kSat = QStringLiteral("sat");
const QString kLat = QStringLiteral("lat");
const QString kLon = QStringLiteral("lon");
const QString kAlt = QStringLiteral("alt");

QString formatNames() {
    return QString::fromStdString(IqSampleFormats::names());
}

// Returns false in every case, so that a check can set the message and leave in one statement.
bool fail(QString& error, const QString& message) {
    error = message;
    return false;
}

// ISO 8601; a time without a zone counts as UTC.
QDateTime readTime(const QString& text) {
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (time.isValid() && time.timeSpec() == Qt::LocalTime) {
        // Changes the zone but keeps the clock reading: 18:00 without a zone becomes 18:00 UTC,
        // where converting from local time would shift it. A time with its own offset skips this
        // step, so 18:00+02:00 becomes 16:00 UTC below. Text that is no time stays invalid, which
        // is how read() notices it.
        time.setTimeSpec(Qt::UTC);
    }
    return time.toUTC();
}

} // namespace

void DecodeOptions::describe(ToolCommandLine& commandLine) {
    // A default given here is what parser.value() returns for an absent option, so read() checks
    // it like a typed value. isSet() ignores defaults and tells whether the user gave the option;
    // the rules about which options go together depend on that.
    commandLine.addOptions({
        {kSatellite,
         QStringLiteral("Satellite the frames come from: ") + SatelliteNames::accepted() +
             QStringLiteral(" (default kelp1)."),
         QStringLiteral("name"), QStringLiteral("kelp1")},
        {kFormat,
         QStringLiteral(
             "text (default): each packet's readable text under a one-line header; jsonl: one JSON "
             "object per packet, with the frame as received under \"encoded\"."),
         QStringLiteral("form"), QStringLiteral("text")},
        {kDownloads,
         QStringLiteral("Folder for reassembled files and spectrum CSV and PNG files (default: downloads)."),
         QStringLiteral("dir"), QStringLiteral("downloads")},
        {kAsReceived,
         QStringLiteral("Decode the frames as a receiver delivers them: sync packets switch the mode, KELP-1 "
                        "framing is removed, unknown lengths are rejected.")},
        {kIq,
         QStringLiteral("Demodulate an I/Q recording (- for standard input) through the station's SDR chain "
                        "instead of reading frame files; packets come with the sources \"SDR 1250 BPS\" to "
                        "\"SDR 12500 BPS\"."),
         QStringLiteral("file")},
        {kWav,
         QStringLiteral("Demodulate a mono recording of a receiver's audio output (WAV at any sample rate) "
                        "through the station's sound-card chain instead of reading frame files; packets come "
                        "with the source \"Audio 1250 BPS\"."),
         QStringLiteral("file")},
        {kInputFormat,
         QStringLiteral("With --iq: how the samples are stored, ") + formatNames() +
             QStringLiteral(
                 ". Default from the extension: .cu8 .raw .bin cu8, .cs8 cs8, .cs16 cs16, .cf32 .cfile "
                 "cf32, .wav a two-channel WAV; standard input cu8."),
         QStringLiteral("format")},
        {kSampleRate,
         QStringLiteral("With --iq: the recording's rate, 250000 to 3200000 samples/s (default 250000, or a "
                        "WAV file's own), resampled to the chain's 250000."),
         QStringLiteral("Hz")},
        {kOffset,
         QStringLiteral(
             "With --iq: the signal's offset from the recording's centre, whole Hz from -125000 to "
             "125000 (default 0), or auto to find it in the recording's spectrum."),
         QStringLiteral("Hz|auto"), QStringLiteral("0")},
        {kRecordedAt,
         QStringLiteral("When the recording started (ISO 8601, UTC without a zone): packets are stamped with "
                        "this time plus their position in the recording, so an old recording passes the "
                        "time-stamp test. For frame files, the time of frames without their own."),
         QStringLiteral("time")},
        {kOutputLog,
         QStringLiteral("Keep the packet log of the run in this file, in the station's format, to be decoded "
                        "again later."),
         QStringLiteral("file")},
        {kTle,
         QStringLiteral(
             "With --iq, --recorded-at, --sat, --lat and --lon: follow the satellite's Doppler shift "
             "through the recording from this element file, as the station does live."),
         QStringLiteral("file")},
        {kSat, QStringLiteral("With --tle: the satellite's catalogue number."), QStringLiteral("id")},
        {kLat, QStringLiteral("With --tle: the station's latitude, degrees north."), QStringLiteral("deg")},
        {kLon, QStringLiteral("With --tle: the station's longitude, degrees east."), QStringLiteral("deg")},
        {kAlt, QStringLiteral("With --tle: the station's altitude in metres (default 0)."),
         QStringLiteral("m"), QStringLiteral("0")},
    });
    commandLine.addPositionalArgument(
        QStringLiteral("files"), QStringLiteral("Files to decode in order; none or - reads standard input."),
        QStringLiteral("[files...]"));
}

bool DecodeOptions::read(const ToolCommandLine& commandLine, QString& error) {
    const QCommandLineParser& parser = commandLine.parser();
    const auto named = SatelliteNames::parse(parser.value(kSatellite));
    if (!named) {
        return fail(error, QStringLiteral("--satellite is one of %1, not \"%2\"")
                               .arg(SatelliteNames::accepted(), parser.value(kSatellite)));
    }
    satellite = *named;

    const QString form = parser.value(kFormat);
    if (form != QLatin1String("text") && form != QLatin1String("jsonl")) {
        return fail(error, QStringLiteral("--format is one of text, jsonl, not \"%1\"").arg(form));
    }
    // Just two spellings pass the check above, so anything but "text" is jsonl here. A further
    // format would need both the check and this choice changed. Unlike satellite names, these are
    // case-sensitive.
    format = form == QLatin1String("text") ? Format::Text : Format::JsonLines;

    downloadsFolder = parser.value(kDownloads);
    // An absent option yields the default folder, so this catches an explicitly empty value, as in
    // "--downloads=".
    if (downloadsFolder.isEmpty()) {
        return fail(error, QStringLiteral("--downloads needs a folder"));
    }
    asReceived = parser.isSet(kAsReceived);
    // readRecording() looks at this list to refuse frame files given beside a recording, so it has
    // to be filled before the call at the end.
    inputs = parser.positionalArguments();
    outputLog = parser.value(kOutputLog);
    if (parser.isSet(kOutputLog) && outputLog.isEmpty()) {
        return fail(error, QStringLiteral("--output-log needs a file"));
    }
    if (parser.isSet(kRecordedAt)) {
        recordedAt = readTime(parser.value(kRecordedAt));
        if (!recordedAt.isValid()) {
            return fail(error,
                        QStringLiteral("--recorded-at needs an ISO 8601 time such as 2024-03-15T18:00:00Z, "
                                       "not \"%1\"")
                            .arg(parser.value(kRecordedAt)));
        }
    }
    // The order matters: readDoppler() tests the iqPath and offsetAuto that readRecording() sets.
    // When the first fails the second is not called, so the first message stays in `error`.
    return readRecording(commandLine, error) && readDoppler(commandLine, error);
}

// The station and the element set whose Doppler shift the recording follows.
bool DecodeOptions::readDoppler(const ToolCommandLine& commandLine, QString& error) {
    const QCommandLineParser& parser = commandLine.parser();
    const QStringList trackingOptions{kTle, kSat, kLat, kLon, kAlt};
    dopplerTracking = parser.isSet(kTle);
    // "--lat 60" without --tle is refused here by name, whereas the default altitude does not
    // count as given. --tle itself can stay in the list, since tracking is on whenever it is set.
    for (const QString& option : trackingOptions) {
        if (parser.isSet(option) && !dopplerTracking) {
            return fail(error, QStringLiteral("--%1 applies to --tle only").arg(option));
        }
    }
    if (!dopplerTracking) {
        return true;
    }
    // iqPath is still empty for frame files and for --wav, so tracking is refused for both. The
    // start time is needed as well, because the shift depends on where the satellite was during
    // the recording.
    if (iqPath.isEmpty() || !recordedAt.isValid()) {
        return fail(
            error,
            QStringLiteral("--tle follows the Doppler shift of a recording: give --iq and --recorded-at"));
    }
    if (offsetAuto) {
        return fail(error,
                    QStringLiteral("--offset auto finds a fixed offset: with --tle give the offset in Hz"));
    }
    // --alt is missing from this list because it has a default of 0. The others have none, and
    // testing them here reports a forgotten option as missing instead of as a malformed number.
    for (const QString& required : {kSat, kLat, kLon}) {
        if (!parser.isSet(required)) {
            return fail(error, QStringLiteral("--tle needs --%1").arg(required));
        }
    }
    qint64 satId = 0;
    // Read into a local because the sign is turned before it is stored: 24.9 on the command line
    // ends up as -24.9 in the station position.
    double eastLongitudeDeg = 0.0;
    // Evaluation stops at the first bad value, so `error` describes that one. The range ends
    // themselves are accepted, such as a latitude of 90.
    if (!commandLine.wholeNumber(kSat, 0, 339999, satId, error) ||
        !commandLine.number(kLat, -90.0, 90.0, doppler.station.latitudeDeg, error) ||
        !commandLine.number(kLon, -180.0, 180.0, eastLongitudeDeg, error) ||
        !commandLine.number(kAlt, -100000.0, 100000.0, doppler.station.altitudeM, error)) {
        return false;
    }
    // Users write east-positive longitudes; the station position counts west.
    doppler.station.longitudeWestDeg = -eastLongitudeDeg;
    // The range check caps the number at 339999, which fits even a 32-bit long, so the cast loses
    // nothing.
    doppler.satId = static_cast<long>(satId);
    doppler.tlePath = parser.value(kTle);
    return true;
}

// A recording is demodulated instead of frame files, never beside them.
bool DecodeOptions::readRecording(const ToolCommandLine& commandLine, QString& error) {
    const QCommandLineParser& parser = commandLine.parser();
    if (parser.isSet(kWav)) {
        wavPath = parser.value(kWav);
        if (wavPath.isEmpty()) {
            return fail(error, QStringLiteral("--wav needs a recording"));
        }
        // The parser is asked about --iq because iqPath is read only further down. The file list
        // was already filled by read().
        if (parser.isSet(kIq) || !inputs.isEmpty()) {
            return fail(error, QStringLiteral("--wav, --iq and frame files are alternatives: give one"));
        }
    }
    // An accepted --wav ends in this branch too, having excluded --iq. "--wav a.wav --offset 500"
    // is therefore refused here, and so is "--offset 500" with frame files, even though the offset
    // has a default.
    if (!parser.isSet(kIq)) {
        for (const QString& option : {kOffset, kSampleRate, kInputFormat}) {
            if (parser.isSet(option)) {
                return fail(error, QStringLiteral("--%1 applies to --iq only").arg(option));
            }
        }
        return true;
    }
    iqPath = parser.value(kIq);
    if (iqPath.isEmpty()) {
        return fail(error, QStringLiteral("--iq needs a recording"));
    }
    if (!inputs.isEmpty()) {
        return fail(error, QStringLiteral("--iq and frame files are alternatives: give one or the other"));
    }
    // An explicit --input-format wins over the extension: "x.cs16" with cu8 is read as cu8.
    // Standard input has no extension to go by and falls back to cu8. This local hides the member
    // `format`, which holds the output form and is not touched here.
    const auto format = parser.isSet(kInputFormat)
                            ? IqSampleFormats::named(parser.value(kInputFormat).toStdString())
                        : iqPath == QLatin1String("-") ? IqSampleFormat::Cu8
                                                       : IqSampleFormats::forFileName(iqPath.toStdString());
    // Either lookup can come back empty, and the message says which: a format name that is not
    // known, or a file name that gives no hint.
    if (!format) {
        return fail(error,
                    parser.isSet(kInputFormat)
                        ? QStringLiteral("--input-format is one of %1, not \"%2\"")
                              .arg(formatNames(), parser.value(kInputFormat))
                        : QStringLiteral("the extension of %1 does not tell how its samples are stored: "
                                         "give --input-format %2")
                              .arg(iqPath, formatNames()));
    }
    iqFormat = *format;
    if (parser.isSet(kSampleRate)) {
        qint64 rateHz = 0;
        // The limits come from the resampler's own constants, so the option follows if they
        // change. sampleRateHz is written only when a rate was given; otherwise it keeps its
        // initial value.
        if (!commandLine.wholeNumber(kSampleRate, static_cast<qint64>(ResamplingIqReader::minInputRateHz),
                                     static_cast<qint64>(ResamplingIqReader::maxInputRateHz), rateHz,
                                     error)) {
            return false;
        }
        sampleRateHz = static_cast<double>(rateHz);
    }
    // The match is exact, so "Auto" goes on to the number check and fails there. An absent option
    // reads as "0" and passes as a number. With "auto", offsetHz is stored as 0.
    offsetAuto = parser.value(kOffset) == QLatin1String("auto");
    qint64 offset = 0;
    if (!offsetAuto && !commandLine.wholeNumber(kOffset, -kMaxOffsetHz, kMaxOffsetHz, offset, error)) {
        // wholeNumber() knows only about the range, so the other accepted word is added to its
        // message, after the closing quote of the rejected value.
        error += QStringLiteral(" (or auto)");
        return false;
    }
    offsetHz = static_cast<int>(offset);
    return true;
}
