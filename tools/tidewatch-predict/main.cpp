/*
 * Predicts one satellite from an element file and prints either position rows or a list of passes.
 * main reads the options, loads the elements and readies one Propagator, which run and its helpers
 * then share by reference. Input that cannot be used ends with ToolBadUsage before any model work;
 * a model that cannot go on ends with ToolNothingComputed. Results go to the text stream on
 * standard output, while warnings and errors go through ToolCommandLine.
 */
#include "PassListing.h"
#include "PredictOptions.h"
#include "PredictOutput.h"
#include "ToolCommandLine.h"

#include "tracking/DayNumber.h"
#include "tracking/DopplerShift.h"
#include "tracking/Propagator.h"
#include "tracking/TleFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>

namespace {

// Beyond this age of the elements at the time asked, SGP4's predictions
// drift by kilometres a day: fresh elements should be fetched.
constexpr double kStaleElementsDays = 14.0;

// Milliseconds since the epoch count in UTC whatever zone the QDateTime carries, so local and UTC
// inputs for one instant give the same day number.
double dayNumber(const QDateTime& time) {
    return DayNumber::fromUnixMs(time.toMSecsSinceEpoch());
}

// Returns false without writing a row when the model fails for this time. The propagator's
// position is read only after calculate has succeeded, and its range rate then gives the Doppler
// values.
bool writePosition(Propagator& propagator, double day, const PredictOptions& options, PredictOutput& output) {
    if (!propagator.calculate(day)) {
        return false;
    }
    const Propagator::Position& p = propagator.position();
    const DopplerShift doppler = DopplerShift::at(p.rangeRateKmPerS, options.baseFrequencyHz);
    output.position(
        {day, p.azimuthDeg, p.elevationDeg, p.rangeRateKmPerS, doppler.doppler100Hz, doppler.downlinkHz});
    return true;
}

int listPasses(const PredictOptions& options, Propagator& propagator, PredictOutput& output,
               const ToolCommandLine& commandLine) {
    PassListing listing(propagator);
    const std::vector<PassListing::Pass> passes = listing.next(dayNumber(options.at), options.passCount);
    for (const PassListing::Pass& pass : passes) {
        output.pass(pass);
    }
    // The cast keeps the comparison signed, as passCount is an int and size() is unsigned.
    if (static_cast<int>(passes.size()) < options.passCount) {
        commandLine.message(
            QStringLiteral("%1 of %2 passes found: the satellite never rises above the horizon "
                           "here (geostationary, or its orbit keeps it below), has decayed, or the "
                           "search did not converge; check --lat, --lon and the element set")
                .arg(passes.size())
                .arg(options.passCount));
    }
    // A short list still counts as done: 3 of 5 passes print the message above and return
    // ToolDone, and only an empty list returns ToolNothingComputed.
    return passes.empty() ? ToolNothingComputed : ToolDone;
}

int run(const PredictOptions& options, Propagator& propagator, QTextStream& out,
        const ToolCommandLine& commandLine) {
    PredictOutput output(out, options);
    if (options.mode == PredictOptions::Mode::Passes) {
        return listPasses(options, propagator, output, commandLine);
    }
    // Rows at from, from + step, ... up to and including to.
    const bool range = options.mode == PredictOptions::Mode::Range;
    const QDateTime first = options.firstTime();
    // The count is steps plus one, as both ends get a row: 60 s at a step of 10 s gives 6 + 1 = 7
    // rows, and 65 s also gives 7, the last at 60 s. The 1e-9 guards the truncation: 0.3 s at a
    // step of 0.1 s divides to just under 3 and would otherwise lose its final row.
    const long rows =
        range ? static_cast<long>(first.msecsTo(options.to) / 1000.0 / options.stepS + 1e-9) + 1 : 1;
    for (long i = 0; i < rows; ++i) {
        // Each time is computed from the row index instead of by adding steps up, so rounding
        // errors do not build up over a long range. Dividing by 86400 turns seconds into days.
        const double day = dayNumber(first) + i * options.stepS / 86400.0;
        if (!writePosition(propagator, day, options, output)) {
            // Pushes out the rows still buffered in the stream, so they are written before the
            // message. The first failing time ends the run.
            out.flush();
            commandLine.message(QStringLiteral("the model cannot propagate the elements to %1")
                                    .arg(PredictOutput::timeText(day, options.local)));
            return ToolNothingComputed;
        }
    }
    return ToolDone;
}

// The checks run from the most specific cause to the most general, so the message names the real
// obstacle. Use elements only after a true result.
bool loadElements(const PredictOptions& options, ElementSet& elements, const ToolCommandLine& commandLine) {
    const QFileInfo file(options.tlePath);
    if (!file.exists()) {
        commandLine.message(QStringLiteral("the element file %1 is missing").arg(options.tlePath));
        return false;
    }
    if (!file.isFile() || !file.isReadable()) {
        commandLine.message(QStringLiteral("cannot read the element file %1").arg(options.tlePath));
        return false;
    }
    if (!TleFile::load(options.tlePath, options.satId, elements)) {
        commandLine.message(QStringLiteral("no valid element set for satellite %1 in %2")
                                .arg(options.satId)
                                .arg(options.tlePath));
        return false;
    }
    return true;
}

void warnWhenStale(const PredictOptions& options, const ElementSet& elements,
                   const ToolCommandLine& commandLine) {
    // Age is measured at the first time asked, not at the present. Times before the epoch give a
    // negative age and no warning.
    const double ageDays =
        dayNumber(options.firstTime()) - DayNumber::fromJulianDate(elements.epochJulianDate());
    if (ageDays > kStaleElementsDays) {
        commandLine.message(
            QStringLiteral("warning: the element set of satellite %1 is %2 days older than the time "
                           "asked; predictions degrade with age: fetch fresh elements")
                .arg(options.satId)
                .arg(std::floor(ageDays), 0, 'f', 0));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ToolCommandLine commandLine(
        QStringLiteral("tidewatch-predict"),
        QStringLiteral(
            "Predicts one satellite from a file of two-line element sets, seen from a station: positions "
            "and Doppler at a time or over a range, or the next passes. Times are ISO 8601 "
            "(2024-03-15T18:00:00Z) or now; a time without a zone is UTC. Angles are degrees, azimuth "
            "from north through east. Exit status: 0 done, 1 nothing could be computed (the model cannot "
            "propagate the elements, no pass found), 2 bad options or input."));
    PredictOptions::describe(commandLine);
    // This tests whether there is a status, not its value, so a status of 0 ends the program here
    // too.
    if (const auto status = commandLine.parse(app.arguments())) {
        return *status;
    }
    PredictOptions options;
    QString error;
    if (!options.read(commandLine, error)) {
        return commandLine.usageError(error);
    }
    ElementSet elements;
    if (!loadElements(options, elements, commandLine)) {
        return ToolBadUsage;
    }
    Propagator propagator;
    // Elements and station must both be set before prepare, whose result decides whether the model
    // can be used at all.
    propagator.setElements(elements);
    propagator.setStation(options.station());
    if (!propagator.prepare()) {
        commandLine.message(
            QStringLiteral("the model cannot use the element set of satellite %1").arg(options.satId));
        return ToolNothingComputed;
    }
    warnWhenStale(options, elements, commandLine);
    QTextStream out(stdout);
    return run(options, propagator, out, commandLine);
}
