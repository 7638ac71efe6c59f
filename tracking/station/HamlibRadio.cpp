/*
 * Sends the frequency to a Hamlib daemon as a text line.
 */
#include "tracking/station/HamlibRadio.h"

#include "tracking/station/HamlibPort.h"

namespace {

constexpr quint16 kDefaultPort = 4532;
constexpr int kCommandIntervalMs = 100;
constexpr char kSetFrequency[] = "F %1\n";

} // namespace

// The port is created without a parent because Radio owns it. modeOffsetHz stays 0, so no dial
// offset is added.
HamlibRadio::HamlibRadio(PredicterController* predicter, QObject* parent)
    : Radio(predicter, new HamlibPort(kCommandIntervalMs, kDefaultPort), parent) {}

void HamlibRadio::setFrequency(long hz) {
    emit newCommand(QString::fromLatin1(kSetFrequency).arg(hz).toLatin1());
}
