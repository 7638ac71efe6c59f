#include "PredictOptions.h"

#include "tracking/TwoLineElements.h"

#include <QHash>

#include <cmath>

namespace {

const QStringList kValueOptions{"--tle",  "--sat", "--lat",  "--lon",    "--alt",     "--at",
                                "--from", "--to",  "--step", "--passes", "--base-hz", "--format"};

bool readNumber(const QString& text, double& value) {
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// ISO 8601; a time without a zone counts as UTC.
bool readTime(const QString& text, QDateTime& time) {
    time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return false;
    }
    if (time.timeSpec() == Qt::LocalTime) {
        time.setTimeSpec(Qt::UTC);
    }
    time = time.toUTC();
    return true;
}

bool fail(QString& error, const QString& message) {
    error = message;
    return false;
}

bool readValues(const QHash<QString, QString>& values, PredictOptions& o, QString& error) {
    o.tlePath = values.value("--tle");
    if (o.tlePath.isEmpty()) {
        return fail(error, "--tle FILE is required");
    }
    bool ok = false;
    o.satId = values.value("--sat").toLong(&ok);
    if (!ok || TwoLineElements::encodeCatalogueNumber(o.satId).empty()) {
        return fail(error, "--sat needs a catalogue number from 0 to 339999");
    }
    if (!readNumber(values.value("--lat"), o.latitudeDeg) || std::fabs(o.latitudeDeg) > 90.0) {
        return fail(error, "--lat needs a latitude from -90 to 90 degrees north");
    }
    if (!readNumber(values.value("--lon"), o.eastLongitudeDeg) || std::fabs(o.eastLongitudeDeg) > 180.0) {
        return fail(error, "--lon needs a longitude from -180 to 180 degrees east");
    }
    if (!readNumber(values.value("--alt", "0"), o.altitudeM) || std::fabs(o.altitudeM) > 100000.0) {
        return fail(error, "--alt needs an altitude in metres");
    }
    if (!readNumber(values.value("--base-hz", "437345000"), o.baseFrequencyHz) || o.baseFrequencyHz <= 0.0) {
        return fail(error, "--base-hz needs a frequency in hertz above 0");
    }
    const QString format = values.value("--format", "text");
    if (format != "text" && format != "jsonl") {
        return fail(error, "--format is text or jsonl");
    }
    o.format = format == "text" ? PredictOptions::Format::Text : PredictOptions::Format::JsonLines;
    return true;
}

bool readMode(const QHash<QString, QString>& values, PredictOptions& o, QString& error) {
    const bool range = values.contains("--from") || values.contains("--to") || values.contains("--step");
    const bool passes = values.contains("--passes");
    if (range && (passes || values.contains("--at"))) {
        return fail(error, "give either --at, or --from, --to and --step");
    }
    if (values.contains("--at") && !readTime(values.value("--at"), o.at)) {
        return fail(error, "--at needs an ISO 8601 time such as 2024-03-15T18:00:00Z");
    }
    if (passes) {
        o.mode = PredictOptions::Mode::Passes;
        bool ok = false;
        o.passCount = values.value("--passes").toInt(&ok);
        if (!ok || o.passCount < 1 || o.passCount > PredictOptions::kMaxPasses) {
            return fail(error,
                        QString("--passes needs a count from 1 to %1").arg(PredictOptions::kMaxPasses));
        }
        if (!o.at.isValid()) {
            o.at = QDateTime::currentDateTimeUtc();
        }
        return true;
    }
    if (!range) {
        o.mode = PredictOptions::Mode::Position;
        return o.at.isValid() || fail(error, "give --at TIME, --from/--to/--step or --passes N");
    }
    o.mode = PredictOptions::Mode::Range;
    if (!readTime(values.value("--from"), o.from) || !readTime(values.value("--to"), o.to)) {
        return fail(error, "--from and --to need ISO 8601 times such as 2024-03-15T18:00:00Z");
    }
    if (!readNumber(values.value("--step"), o.stepS) || o.stepS <= 0.0) {
        return fail(error, "--step needs a number of seconds above 0");
    }
    if (o.to < o.from) {
        return fail(error, "--to lies before --from");
    }
    if (o.from.msecsTo(o.to) / 1000.0 / o.stepS >= PredictOptions::kMaxRows) {
        return fail(error, QString("the range gives more than %1 rows").arg(PredictOptions::kMaxRows));
    }
    return true;
}

} // namespace

bool PredictOptions::parse(const QStringList& arguments, PredictOptions& options, QString& error) {
    QHash<QString, QString> values;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        }
        if (!kValueOptions.contains(argument)) {
            return fail(error, "unknown option " + argument);
        }
        if (i + 1 >= arguments.size()) {
            return fail(error, argument + " needs a value");
        }
        if (values.contains(argument)) {
            return fail(error, argument + " is given twice");
        }
        values.insert(argument, arguments[++i]);
    }
    return readValues(values, options, error) && readMode(values, options, error);
}

QString PredictOptions::helpText() {
    return QStringLiteral(
        "Usage: tidewatch-predict --tle FILE --sat ID --lat DEG --lon DEG [--alt M]\n"
        "                         (--at TIME | --from TIME --to TIME --step SECONDS | --passes N [--at "
        "TIME])\n"
        "                         [--base-hz HZ] [--format text|jsonl]\n"
        "\n"
        "Predicts one satellite from a file of two-line element sets, seen from a station.\n"
        "\n"
        "  --tle FILE         element sets (two- or three-line entries)\n"
        "  --sat ID           catalogue number, 0 to 339999 (Alpha-5 above 99999)\n"
        "  --lat DEG          station latitude, degrees north\n"
        "  --lon DEG          station longitude, degrees east\n"
        "  --alt M            station altitude above the WGS-84 ellipsoid, metres (default 0)\n"
        "  --at TIME          one position at TIME; with --passes, where the search starts (default now)\n"
        "  --from, --to, --step\n"
        "                     positions from TIME to TIME every SECONDS\n"
        "  --passes N         the next N passes: AOS, time and elevation of the maximum, LOS,\n"
        "                     AOS and LOS azimuths (a pass under way counts as the next one)\n"
        "  --base-hz HZ       downlink base frequency for the Doppler correction (default 437345000)\n"
        "  --format FORMAT    text (default) or jsonl: one JSON object per line with the keys\n"
        "                     time, azimuth, elevation, range_rate_km_s, doppler100_hz, downlink_hz,\n"
        "                     or aos, los, max_time, max_elevation, aos_azimuth, los_azimuth\n"
        "  --help             this text\n"
        "\n"
        "Times are ISO 8601 (2024-03-15T18:00:00Z); a time without a zone is UTC. Output times are UTC.\n"
        "Angles are degrees, azimuth from north through east. Exit status: 0 done, 1 the model could\n"
        "not propagate the elements, 2 bad input.\n");
}
