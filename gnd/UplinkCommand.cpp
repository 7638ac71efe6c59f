/*
 * Turns a command held in a QVariant into frame bytes, a text for the operator and a flag for
 * frames that carry a key. Plain text and byte arrays supply the frame themselves and are filled
 * up to a minimum size. For other types a compile-time list of packet classes is tried in order;
 * the first match supplies its bytes through toByteArray and its text through the describe
 * overload for that class. A new packet class therefore needs both an overload and a place in the
 * list.
 */
#include "gnd/UplinkCommand.h"

#include "obc-packet-helpers/UplinkAntennaOpenSuccessPacket.h"
#include "obc-packet-helpers/UplinkFileDeletePacket.h"
#include "obc-packet-helpers/UplinkFileDownloadRequestPacket.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"
#include "obc-packet-helpers/UplinkMorseRequestPacket.h"
#include "obc-packet-helpers/UplinkOpenAntennaPacket.h"
#include "obc-packet-helpers/UplinkPingPacket.h"
#include "obc-packet-helpers/UplinkResetPacket.h"
#include "obc-packet-helpers/UplinkSetBeaconPacket.h"
#include "obc-packet-helpers/UplinkSetComParametersPacket.h"
#include "obc-packet-helpers/UplinkSetHamRepeaterModePacket.h"
#include "obc-packet-helpers/UplinkSilentModePacket.h"
#include "obc-packet-helpers/UplinkStartSpectrumAnalyzerPacket.h"
#include "obc-packet-helpers/UplinkTogglePacket.h"

#include <type_traits>

using namespace k1obc;

namespace {

// Names by enumeration value; a value beyond a list has no text.
const char* const kToggleNames[] = {"nothing",          "SDC",           "OBC",  "COM",
                                    "BatteryDischarge", "BatteryCharge", "Flash"};
const char* const kResetNames[] = {"nothing",          "PCU",       "OBC", "COM", "TID", "OBC user data",
                                   "Exit silent mode", "Filesystem"};
const char* const kDataRateTexts[] = {"500 bps",   "1250 bps",  "2500 bps",  "5000 bps",
                                      "12500 bps", "25000 bps", "50000 bps", "125000 bps"};
const char* const kPowerTexts[] = {"10 mW (0x00)", "?? mW (0x01)", "?? mW (0x02)", "?? mW (0x03)",
                                   "?? mW (0x04)", "?? mW (0x05)", "?? mW (0x06)", "25 mW (0x07)",
                                   "?? mW (0x08)", "?? mW (0x09)", "?? mW (0x0A)", "?? mW (0x0B)",
                                   "?? mW (0x0C)", "50 mW (0x0D)", "?? mW (0x0E)", "100 mW (0x0F)"};

// The spectrum analyser's named bands: start and stop in Hz and the RBW code, all matching.
struct Band {
    quint32 startHz;
    quint32 stopHz;
    int rbw;
    const char* name;
};
const Band kBands[] = {{460000000, 860000000, 8, "DVB-T"},
                       {824000000, 960000000, 6, "GSM-900"},
                       {144000000, 146000000, 2, "ISM-100"},
                       {432000000, 438000000, 2, "ISM-400"},
                       {119000000, 137000000, 5, "Air"}};

// N is deduced from the array, so the range check follows a table when entries are added. With the
// seven toggle names, 6 gives Flash, while 7 or -1 gives an empty string.
template <std::size_t N> QString textAt(const char* const (&texts)[N], int value) {
    return value >= 0 && value < int(N) ? QString::fromLatin1(texts[value]) : QString();
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString bandText(const UplinkStartSpectrumAnalyzerPacket& packet) {
    for (const Band& band : kBands) {
        // A band's name appears only if all three numbers match: 144000000 to 146000000 with RBW 2
        // reads ISM-100, but with RBW 3 it reads 144000000 - 146000000, RBW: 3.
        if (band.startHz == packet.startFrequency() && band.stopHz == packet.stopFrequency() &&
            band.rbw == packet.rbw()) {
            return QString::fromLatin1(band.name);
        }
    }
    return QStringLiteral("%1 - %2, RBW: %3")
        .arg(packet.startFrequency())
        .arg(packet.stopFrequency())
        .arg(packet.rbw());
}

QString describe(const UplinkPingPacket&) {
    return QStringLiteral("Ping");
}

QString describe(const UplinkTogglePacket& packet) {
    return QStringLiteral("Toggle ") + textAt(kToggleNames, packet.toggleType());
}

QString describe(const UplinkResetPacket& packet) {
    return QStringLiteral("Reset ") + textAt(kResetNames, packet.resetType());
}

QString describe(const UplinkSetComParametersPacket& packet) {
    return QStringLiteral("COM set params - TXDR: ") + textAt(kDataRateTexts, packet.txDataRate()) +
           QStringLiteral(" TXPL:") + textAt(kPowerTexts, packet.txPowerLevel());
}

QString describe(const UplinkStartSpectrumAnalyzerPacket& packet) {
    return QStringLiteral("SPA: ") + bandText(packet) +
           QStringLiteral(", step: %1, TS: %2, ID: %3")
               .arg(packet.stepSize())
               .arg(packet.startTimestamp())
               .arg(packet.measurementIdentifier());
}

QString describe(const UplinkOpenAntennaPacket& packet) {
    // A battery time other than 0 selects the battery text, and capacitor times are then not shown
    // even if they are set.
    const QString from = packet.batteryPwmTime() != 0
                             ? QStringLiteral("- PWM duration: %1 ms").arg(packet.batteryPwmTime())
                             : QStringLiteral("and capacitor - Charge: %1 ms, discharge: %2 ms")
                                   .arg(packet.capacitorPwmChargeTime())
                                   .arg(packet.capacitorPwmDischargeTime());
    return QStringLiteral("Open antenna from battery ") + from;
}

QString describe(const UplinkSetBeaconPacket& packet) {
    // Index 80 lies beyond the message: the satellite clears it.
    constexpr int clearIndex = 80;
    if (packet.startIndex() == clearIndex) {
        return QStringLiteral("Set beacon - Clear");
    }
    // The start index is filled in before the fragment is appended, so a %1 inside the beacon text
    // is left as it stands.
    return QStringLiteral("Set beacon - Starting at: %1 , message: ").arg(packet.startIndex()) +
           quoted(packet.beaconFragment());
}

QString describe(const UplinkFileDownloadRequestPacket& packet) {
    QString text = QStringLiteral("File download: TXDR: ") + textAt(kDataRateTexts, packet.txDataRate());
    // An ID of 0 means that the file is chosen by name. If both are set, only the ID is shown.
    text += packet.fileId() != 0 ? QStringLiteral(", ID: %1").arg(packet.fileId())
                                 : QStringLiteral(", name: ") + quoted(packet.name());
    // Offset, length and delay appear only when they are not 0. Data rate 1, file 12 and offset
    // 100 with the rest unset read: File download: TXDR: 1250 bps, ID: 12, offset: 100.
    if (packet.offset() != 0) {
        text += QStringLiteral(", offset: %1").arg(packet.offset());
    }
    if (packet.length() != 0) {
        text += QStringLiteral(", length: %1").arg(packet.length());
    }
    if (packet.relativeTime() != 0) {
        text += QStringLiteral(", delay: %1").arg(packet.relativeTime());
    }
    if (packet.shouldDelete()) {
        text += QStringLiteral(", delete!");
    }
    return text;
}

QString describe(const UplinkAntennaOpenSuccessPacket&) {
    return QStringLiteral("Antenna success");
}

QString describe(const UplinkMeasurementRequestPacket&) {
    return QStringLiteral("Measurement request");
}

QString describe(const UplinkFileDeletePacket& packet) {
    return QStringLiteral("File delete: ") + packet.fileName() +
           (packet.fileNameIsFilter() != 0 ? QStringLiteral(" (filter)") : QString());
}

QString describe(const UplinkMorseRequestPacket& packet) {
    return QStringLiteral("Morse request: ") + packet.morseMessage();
}

QString describe(const UplinkSilentModePacket& packet) {
    return QStringLiteral("Silent mode: %1").arg(packet.silentDuration());
}

QString describe(const UplinkSetHamRepeaterModePacket& packet) {
    // Shows the enable value alone. The key in this packet's frame must stay out of the
    // description, which is meant for display.
    return QStringLiteral("Set HAM repeater, en=%1").arg(packet.enable());
}

// Takes the first record type, in the order listed, that the variant converts to.
template <typename Packet, typename... Others>
bool fromFirstRecord(const QVariant& command, UplinkCommand& result) {
    // canConvert also accepts types with a registered conversion, not just an exact match, so the
    // order of the list can decide which class is taken.
    if (command.canConvert<Packet>()) {
        const Packet packet = command.value<Packet>();
        result.frame = packet.toByteArray();
        result.description = describe(packet);
        // This comparison is the one place that marks a frame as secret; for another packet class
        // with a key the flag would stay false until it is added here.
        result.carriesKey = std::is_same_v<Packet, UplinkSetHamRepeaterModePacket>;
        return true;
    }
    // With a plain if, the call would still be compiled for an empty list, where no Packet is left
    // to deduce, and the build would fail. When the list runs out, result is unchanged.
    if constexpr (sizeof...(Others) > 0) {
        return fromFirstRecord<Others...>(command, result);
    }
    return false;
}

} // namespace

UplinkCommand UplinkCommand::fromVariant(const QVariant& command) {
    UplinkCommand result;
    // The exact type is compared because QVariant converts between QString and QByteArray: a
    // canConvert test here would also catch byte arrays and pass them through text.
    if (command.userType() == QMetaType::QString) {
        result.description = QStringLiteral("Custom");
        result.frame = command.toString().toLatin1();
    } else if (command.userType() == QMetaType::QByteArray) {
        result.description = QStringLiteral("Custom HEX");
        result.frame = command.toByteArray();
    } else {
        fromFirstRecord<UplinkPingPacket, UplinkTogglePacket, UplinkResetPacket, UplinkSetComParametersPacket,
                        UplinkStartSpectrumAnalyzerPacket, UplinkOpenAntennaPacket, UplinkSetBeaconPacket,
                        UplinkFileDownloadRequestPacket, UplinkAntennaOpenSuccessPacket,
                        UplinkMeasurementRequestPacket, UplinkFileDeletePacket, UplinkMorseRequestPacket,
                        UplinkSilentModePacket, UplinkSetHamRepeaterModePacket>(command, result);
        // Records return before the padding and keep the size that toByteArray gave them. It also
        // leaves the frame empty when no class matched; padding would hide that behind 64 zero
        // bytes.
        return result;
    }
    // Padding only lengthens: a text of 5 characters gets 59 zero bytes, while a frame of 64 bytes
    // or more goes through at its own size.
    if (result.frame.size() < customFrameBytes) {
        result.frame.append(customFrameBytes - result.frame.size(), '\0');
    }
    return result;
}
