/*
 * Prepares a tracker from an element file and a station, then gives the downlink's shift at any
 * moment; load() must succeed before shiftHz() is of use.
 */
#include "RecordingDoppler.h"

#include "tracking/TleFile.h"

#include <QFileInfo>

bool RecordingDoppler::load(const RecordingDopplerSettings& settings, QString& error) {
    if (!QFileInfo(settings.tlePath).isFile()) {
        error = QStringLiteral("the element file %1 is missing").arg(settings.tlePath);
        return false;
    }
    ElementSet elements;
    if (!TleFile::load(settings.tlePath, settings.satId, elements)) {
        error = QStringLiteral("no valid element set for satellite %1 in %2")
                    .arg(settings.satId)
                    .arg(settings.tlePath);
        return false;
    }
    Propagator& propagator = m_tracker.propagator();
    // Elements and station are both in place before prepare() is asked whether the model can work
    // with them.
    propagator.setElements(elements);
    propagator.setStation(settings.station);
    if (!propagator.prepare()) {
        error = QStringLiteral("the model cannot use the element set of satellite %1").arg(settings.satId);
        return false;
    }
    return true;
}

int RecordingDoppler::shiftHz(std::int64_t unixMs, double downlinkHz) {
    const double doppler100Hz = m_tracker.track(unixMs, downlinkHz).doppler100Hz;
    // A shift of 2000 Hz at 100 MHz becomes 8746.9 Hz at 437345000 Hz, cut towards zero to 8746.
    return static_cast<int>(doppler100Hz * downlinkHz / 100000000.0);
}
