/*
 * Declares the options of the prediction tool and turns the parsed command line into checked
 * values. read() takes the general options first, then the station, then the mode, and stops at
 * the first problem with a message in `error`. The mode follows from which options are present: a
 * pass count, a time range or a single time. Times end up in UTC whatever zone they were typed in.
 */
#include "PredictOptions.h"

#include "tracking/TwoLineElements.h"

namespace {

// describe() and the reading functions share these names, so an option is renamed in one place;
// the messages that spell an option out need changing by hand.
const QString kTle = QStringLiteral("tle");
const QString kSat = QStringLiteral("sat");
const QString kLat = QStringLiteral("lat");
const QString kLon = QStringLiteral("lon");
const QString kAlt = QStringLiteral("alt");
const QString kAt = QStringLiteral("at");
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kStep = QStringLiteral("step");
const QString kPasses = QStringLiteral("passes");
const QString kBaseHz = QStringLiteral("base-hz");
const QString kFormat = QStringLiteral("format");
const QString kLocal = QStringLiteral("local");

const QString kTimeExample = QStringLiteral("an ISO 8601 time such as 2024-03-15T18:00:00Z");

// Returns false so that a caller can set the message and leave in one statement.
bool fail(QString& error, const QString& message) {
    error = message;
    return false;
}

// ISO 8601 or "now"; a time without a zone counts as UTC.
bool readTime(const QString& text, QDateTime& time) {
    if (text == QLatin1String("now")) {
        time = QDateTime::currentDateTimeUtc();
        return true;
    }
    time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return false;
    }
    // Qt reads a time without a zone as local. setTimeSpec() changes the zone but keeps the clock
    // reading, so "18:00:00" becomes 18:00 UTC; toUTC() here would shift it by the local offset.
    if (time.timeSpec() == Qt::LocalTime) {
        time.setTimeSpec(Qt::UTC);
    }
    // A time with an offset is converted: 19:00+01:00 becomes 18:00 UTC.
    time = time.toUTC();
    return true;
}

} // namespace

void PredictOptions::describe(ToolCommandLine& commandLine) {
    // The altitude, base frequency and format have defaults here, so the parser returns a value
    // for them even when they are not given. Latitude and longitude have none and are checked for
    // presence.
    commandLine.addOptions({
        {kTle, QStringLiteral("Element sets, two- or three-line entries (required)."),
         QStringLiteral("file")},
        {kSat, QStringLiteral("Catalogue number, 0 to 339999; Alpha-5 above 99999 (required)."),
         QStringLiteral("id")},
        {kLat, QStringLiteral("Station latitude, degrees north, -90 to 90 (required)."),
         QStringLiteral("deg")},
        {kLon, QStringLiteral("Station longitude, degrees east, -180 to 180 (required)."),
         QStringLiteral("deg")},
        {kAlt, QStringLiteral("Station altitude above the WGS-84 ellipsoid, metres (default 0)."),
         QStringLiteral("m"), QStringLiteral("0")},
        {kAt,
         QStringLiteral("One position at this time, ISO 8601 or now; with --passes, where the search starts "
                        "(default now)."),
         QStringLiteral("time")},
        {kFrom, QStringLiteral("Positions from this time on, with --to and --step."), QStringLiteral("time")},
        {kTo, QStringLiteral("Positions up to and including this time."), QStringLiteral("time")},
        {kStep, QStringLiteral("Seconds between positions."), QStringLiteral("seconds")},
        {kPasses,
         QStringLiteral(
             "The next N passes, 1 to 1000: AOS, maximum (time and elevation), LOS, duration, AOS and "
             "LOS azimuths; a pass under way counts as the next one."),
         QStringLiteral("N")},
        {kBaseHz, QStringLiteral("Downlink base frequency for the Doppler correction (default 437345000)."),
         QStringLiteral("Hz"), QStringLiteral("437345000")},
        {kFormat,
         QStringLiteral(
             "text (default): a table with headers; jsonl: one JSON object per line with the keys time, "
             "azimuth, elevation, range_rate_km_s, doppler100_hz, downlink_hz, or aos, los, max_time, "
             "max_elevation, aos_azimuth, los_azimuth, duration_s."),
         QStringLiteral("form"), QStringLiteral("text")},
        {kLocal, QStringLiteral("Write times in the local time zone instead of UTC.")},
    });
}

bool PredictOptions::read(const ToolCommandLine& commandLine, QString& error) {
    const QCommandLineParser& parser = commandLine.parser();
    if (!parser.positionalArguments().isEmpty()) {
        return fail(error,
                    QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    }
    tlePath = parser.value(kTle);
    // Covers both a missing option and one given an empty value.
    if (tlePath.isEmpty()) {
        return fail(error, QStringLiteral("--tle FILE is required"));
    }
    bool ok = false;
    satId = parser.value(kSat).toLong(&ok);
    // Missing or non-numeric text fails in toLong(); a number that cannot be written as a
    // catalogue number comes back as an empty encoding.
    if (!ok || TwoLineElements::encodeCatalogueNumber(satId).empty()) {
        return fail(error, QStringLiteral("--sat needs a catalogue number from 0 to 339999"));
    }
    const QString form = parser.value(kFormat);
    if (form != QLatin1String("text") && form != QLatin1String("jsonl")) {
        return fail(error, QStringLiteral("--format is one of text, jsonl, not \"%1\"").arg(form));
    }
    format = form == QLatin1String("text") ? Format::Text : Format::JsonLines;
    local = parser.isSet(kLocal);
    // The mode is read only once the station is accepted, so a command line wrong in both reports
    // the station.
    return readStation(commandLine, error) && readMode(commandLine, error);
}

bool PredictOptions::readStation(const ToolCommandLine& commandLine, QString& error) {
    const QCommandLineParser& parser = commandLine.parser();
    // There is no sensible default: latitude 0 and longitude 0 are a real place and would give
    // plausible but wrong predictions.
    for (const QString& required : {kLat, kLon}) {
        if (!parser.isSet(required)) {
            return fail(error, QStringLiteral("--%1 is required").arg(required));
        }
    }
    // number() gets `error` to fill; the first value it refuses ends the chain, so the message is
    // about that one.
    if (!commandLine.number(kLat, -90.0, 90.0, latitudeDeg, error) ||
        !commandLine.number(kLon, -180.0, 180.0, eastLongitudeDeg, error) ||
        !commandLine.number(kAlt, -100000.0, 100000.0, altitudeM, error) ||
        !commandLine.number(kBaseHz, 1.0, 1e12, baseFrequencyHz, error)) {
        return false;
    }
    return true;
}

bool PredictOptions::readMode(const ToolCommandLine& commandLine, QString& error) {
    const QCommandLineParser& parser = commandLine.parser();
    // One of the three is enough to choose the range, so a lone --step is told what is missing
    // instead of being ignored.
    const bool range = parser.isSet(kFrom) || parser.isSet(kTo) || parser.isSet(kStep);
    const bool passes = parser.isSet(kPasses);
    // --at together with --passes is allowed, since it then sets where the search starts.
    if (range && (passes || parser.isSet(kAt))) {
        return fail(error, QStringLiteral("give either --at, or --from, --to and --step"));
    }
    // Read before the mode is chosen, because both passes and a single position use it. Without
    // --at the time stays invalid, which the checks below rely on.
    if (parser.isSet(kAt) && !readTime(parser.value(kAt), at)) {
        return fail(error, QStringLiteral("--at needs %1, or now").arg(kTimeExample));
    }
    if (passes) {
        mode = Mode::Passes;
        qint64 count = 0;
        if (!commandLine.wholeNumber(kPasses, 1, kMaxPasses, count, error)) {
            return false;
        }
        passCount = static_cast<int>(count);
        // Only the pass search falls back to the current time; a single position has to be asked
        // for.
        if (!at.isValid()) {
            at = QDateTime::currentDateTimeUtc();
        }
        return true;
    }
    if (!range) {
        mode = Mode::Position;
        // fail() returns false, so the expression is true with a valid time and otherwise false
        // with the message set.
        return at.isValid() ||
               fail(error, QStringLiteral("give --at TIME, --from/--to/--step or --passes N"));
    }
    mode = Mode::Range;
    // An option not given yields an empty text, which readTime() refuses, so a missing end needs
    // no check of its own.
    if (!readTime(parser.value(kFrom), from) || !readTime(parser.value(kTo), to)) {
        return fail(error, QStringLiteral("--from and --to need %1").arg(kTimeExample));
    }
    if (!parser.isSet(kStep)) {
        return fail(error, QStringLiteral("--step is required with --from and --to"));
    }
    // The lower limit also keeps the division below away from zero.
    if (!commandLine.number(kStep, 0.001, 1e9, stepS, error)) {
        return false;
    }
    // Equal times are accepted and make a range of a single row.
    if (to < from) {
        return fail(error, QStringLiteral("--to lies before --from"));
    }
    // Both ends count, so there is one row more than whole steps: 10 s in steps of 2 s is 5 steps
    // and 6 rows. Hence >=: at 1 s steps, 999999 s gives exactly 1000000 rows and passes, while
    // 1000000 s is refused.
    if (from.msecsTo(to) / 1000.0 / stepS >= kMaxRows) {
        return fail(error, QStringLiteral("the range gives more than %1 rows").arg(kMaxRows));
    }
    return true;
}
