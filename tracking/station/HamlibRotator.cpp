/*
 * Sends whole-degree positions to a Hamlib daemon as text lines, over a HamlibPort instead of a
 * serial port.
 */
#include "tracking/station/HamlibRotator.h"

#include "tracking/station/HamlibPort.h"

namespace {

constexpr quint16 kDefaultPort = 4533;
constexpr int kCommandIntervalMs = 100;
constexpr char kSetPosition[] = "P %1 %2\n";

} // namespace

HamlibRotator::HamlibRotator(PredicterController* predicter, QObject* parent)
    : Rotator(predicter, new HamlibPort(kCommandIntervalMs, kDefaultPort), parent) {}

void HamlibRotator::setPosition(int az, int el) {
    // No padding here: azimuth 7 and elevation 45 give "P 7 45".
    emit newCommand(QString::fromLatin1(kSetPosition).arg(az).arg(el).toLatin1());
}
