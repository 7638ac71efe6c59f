#pragma once

#include "obc-packet-helpers/BatteryPacketV.h"
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/BeaconPacketPV.h"
#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacket.h"
#include "obc-packet-helpers/PcuTelemetryPacket.h"
#include "obc-packet-helpers/SpectrumPacket.h"

#include <QByteArray>

// Hand-made packets whose every field holds a value of its own, so that a
// value written under the wrong label or in the wrong form shows in the text.
// The expected texts are the .txt files beside this file.
namespace SamplePackets {

// Telemetry1 as sent: the panel records in their wire slots (bottom, front,
// right, left, back, top), before any exchange of slots.
QByteArray telemetry1Frame();
k1obc::PcuTelemetryPacket telemetry2();
// KELP-1's computer; the same bytes read as KELP-P's and VEX-1's record.
k1obc::OnboardTelemetryPacket telemetry3();
k1obc::BeaconPacket beacon();
// Its message fills all 80 characters, without NUL.
k1obc::BeaconPacketPV beaconPV();
k1obc::SpectrumPacket spectrum();
k1obc::FileDownloadPacket fileFragment();
k1obc::BatteryPacketV battery();

} // namespace SamplePackets
