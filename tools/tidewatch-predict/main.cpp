#include "PassListing.h"
#include "PredictOptions.h"
#include "PredictOutput.h"

#include "tracking/DayNumber.h"
#include "tracking/DopplerShift.h"
#include "tracking/Propagator.h"
#include "tracking/TleFile.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

constexpr int kBadInput = 2;
constexpr int kModelFailure = 1;

double dayNumber(const QDateTime& time) {
    return DayNumber::fromUnixMs(time.toMSecsSinceEpoch());
}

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

int run(const PredictOptions& options, Propagator& propagator, QTextStream& out, QTextStream& err) {
    PredictOutput output(out, options.format);
    if (options.mode == PredictOptions::Mode::Passes) {
        PassListing listing(propagator);
        const std::vector<PassListing::Pass> passes = listing.next(dayNumber(options.at), options.passCount);
        for (const PassListing::Pass& pass : passes) {
            output.pass(pass);
        }
        if (static_cast<int>(passes.size()) < options.passCount) {
            err << "tidewatch-predict: " << passes.size() << " of " << options.passCount
                << " passes found (the satellite is geostationary, decayed, never rises here, or the "
                   "search did not converge)\n";
        }
        return 0;
    }
    // Rows at from, from + step, ... up to and including to.
    const bool range = options.mode == PredictOptions::Mode::Range;
    const QDateTime first = range ? options.from : options.at;
    const long rows =
        range ? static_cast<long>(first.msecsTo(options.to) / 1000.0 / options.stepS + 1e-9) + 1 : 1;
    for (long i = 0; i < rows; ++i) {
        const double day = dayNumber(first) + i * options.stepS / 86400.0;
        if (!writePosition(propagator, day, options, output)) {
            err << "tidewatch-predict: the model cannot propagate the elements to "
                << PredictOutput::timeText(day) << '\n';
            return kModelFailure;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    PredictOptions options;
    QString error;
    if (!PredictOptions::parse(app.arguments().mid(1), options, error)) {
        err << "tidewatch-predict: " << error << "\n(see --help)\n";
        return kBadInput;
    }
    if (options.help) {
        out << PredictOptions::helpText();
        return 0;
    }
    ElementSet elements;
    if (!TleFile::load(options.tlePath, options.satId, elements)) {
        err << "tidewatch-predict: no valid element set for satellite " << options.satId << " in "
            << options.tlePath << '\n';
        return kBadInput;
    }
    Propagator propagator;
    propagator.setElements(elements);
    propagator.setStation(options.station());
    if (!propagator.prepare()) {
        err << "tidewatch-predict: the model cannot use the element set of satellite " << options.satId
            << '\n';
        return kModelFailure;
    }
    return run(options, propagator, out, err);
}
