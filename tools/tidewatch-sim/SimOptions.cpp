/*
 * Declares the signal generator's options and turns their texts into the settings of one pass and
 * its packets. describe registers names, help and defaults; read then checks the values, first the
 * output, satellite, rate and mode, then the signal numbers, then the packets. The packets come
 * last because their required length follows from the mode. Reading stops at the first bad value
 * with a message in error, and the members may then be partly filled, so they are usable only
 * after a true result.
 */
#include "SimOptions.h"

#include "SatelliteNames.h"

#include "decoding/DownlinkModes.h"
#include "frontends/IqChain.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {

// The offsets tidewatch-decode accepts: whole Hz within the recording's half bandwidth.
constexpr qint64 kMaxOffsetHz = IqChain::inputRateHz / 2;

// Each name serves both to register an option and to look it up again, so the two spellings cannot
// drift apart.
const QString kOutput = QStringLiteral("output");
const QString kSatellite = QStringLiteral("satellite");
const QString kRate = QStringLiteral("rate");
const QString kMode = QStringLiteral("mode");
const QString kPacket = QStringLiteral("packet");
const QString kPackets = QStringLiteral("packets");
const QString kOffset = QStringLiteral("offset");
const QString kDrift = QStringLiteral("drift");
const QString kEbN0 = QStringLiteral("ebn0");
const QString kSeed = QStringLiteral("seed");
const QString kDeviation = QStringLiteral("deviation");
const QString kPreambleBits = QStringLiteral("preamble-bits");
const QString kGap = QStringLiteral("gap");
const QString kSampleRate = QStringLiteral("sample-rate");
const QString kAudio = QStringLiteral("audio");
const QString kClockPpm = QStringLiteral("clock-ppm");
const QString kDc = QStringLiteral("dc");

// A DC offset beyond half the 8-bit range leaves nothing of the signal.
constexpr double kMaxDcCounts = 128.0;

// The rates a sync packet can announce, "1250, 2500, ...".
QString acceptedRates() {
    // Several indices may share a rate and some may have none, so zero rates and repeats are left
    // out. The list is built from the same table that read checks against, which keeps help and
    // error texts in step with it.
    QStringList rates;
    for (int index = 0; index < DownlinkModes::rateCount; ++index) {
        const QString rate = QString::number(DownlinkModes::rateForIndexBps(index));
        if (DownlinkModes::rateForIndexBps(index) > 0 && !rates.contains(rate)) {
            rates << rate;
        }
    }
    return rates.join(QStringLiteral(", "));
}

// The modes that carry frames, "AO40Short, AO40, RA128, ...".
QString acceptedModes() {
    QStringList modes;
    for (int mode = 0; mode < DownlinkModes::modeCount; ++mode) {
        // A mode with zero decoded bytes carries no frame; read refuses it by the same test.
        if (DownlinkModes::decodedBytes(mode) > 0) {
            modes << QLatin1String(DownlinkModes::name(mode));
        }
    }
    return modes.join(QStringLiteral(", "));
}

// "I,Q" in counts of the 8-bit samples.
bool toDcOffset(const QString& text, SignalGeneratorSettings& signal, QString& error) {
    // Both flags stay false unless there are exactly two parts, so "5" and "1,2,3" are refused as
    // well as "a,b". The values are stored before their range is checked, so signal may hold
    // refused numbers when this returns false.
    const QStringList parts = text.split(QLatin1Char(','));
    bool okI = false;
    bool okQ = false;
    if (parts.size() == 2) {
        signal.dcOffsetI = parts.at(0).toDouble(&okI);
        signal.dcOffsetQ = parts.at(1).toDouble(&okQ);
    }
    if (okI && okQ && std::fabs(signal.dcOffsetI) <= kMaxDcCounts &&
        std::fabs(signal.dcOffsetQ) <= kMaxDcCounts) {
        return true;
    }
    error = QStringLiteral("--dc needs I,Q, each a number from -128 to 128, not \"%1\"").arg(text);
    return false;
}

// Upper- or lower-case hexadecimal without separators.
bool toBytes(const QString& hex, std::vector<std::uint8_t>& bytes) {
    // Demands whole pairs of digits, so an empty text or an odd number of digits fails: "0aFF"
    // passes as two bytes, "0aF" does not. The check has to come before fromHex, which skips
    // characters that are not hexadecimal instead of reporting them. Being static, the expression
    // is built only once.
    static const QRegularExpression hexDigits(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!hexDigits.match(hex).hasMatch()) {
        return false;
    }
    const QByteArray raw = QByteArray::fromHex(hex.toLatin1());
    bytes.assign(raw.begin(), raw.end());
    return true;
}

// Collects the packets in sending order: those from --packet first, as given, then the lines of
// the --packets file. The texts are not checked here; readPackets does that for both sources
// alike.
bool packetTexts(const QCommandLineParser& parser, QStringList& texts, QString& error) {
    texts = parser.values(kPacket);
    if (!parser.isSet(kPackets)) {
        return true;
    }
    QFile file(parser.value(kPackets));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read the packet file %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    // Trimming drops stray spaces and carriage returns, and skipping blank lines also covers the
    // empty piece that split leaves after a final newline.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty()) {
            texts << QString::fromLatin1(line.trimmed());
        }
    }
    return true;
}

} // namespace

// Defaults are given as texts, so they pass through the same conversions and checks in read as
// typed values. The ranges in the help are written by hand, while readSignal holds the limits that
// are enforced: change both together. --ebn0, --packets and --audio have no default because the
// code asks whether they were given.
void SimOptions::describe(ToolCommandLine& commandLine) {
    commandLine.allowRepeats(kPacket);
    commandLine.addOptions({
        {{QStringLiteral("o"), kOutput},
         QStringLiteral("Recording to write; - writes standard output."),
         QStringLiteral("file")},
        {kSatellite,
         QStringLiteral("Satellite: ") + SatelliteNames::accepted() + QStringLiteral(" (default kelp1)."),
         QStringLiteral("name"), QStringLiteral("kelp1")},
        {kRate,
         QStringLiteral("Bit rate of the frames: ") + acceptedRates() + QStringLiteral(" (default 5000)."),
         QStringLiteral("bps"), QStringLiteral("5000")},
        {kMode, QStringLiteral("Coding: ") + acceptedModes() + QStringLiteral(" (default RA256)."),
         QStringLiteral("name"), QStringLiteral("RA256")},
        {kPacket, QStringLiteral("A packet in hexadecimal; may be repeated."), QStringLiteral("hex")},
        {kPackets, QStringLiteral("A file with one hexadecimal packet per line."), QStringLiteral("file")},
        {kOffset,
         QStringLiteral("Carrier offset from the recording's centre, whole Hz from -125000 to 125000 "
                        "(default 0)."),
         QStringLiteral("Hz"), QStringLiteral("0")},
        {kDrift, QStringLiteral("Linear Doppler drift, -10000 to 10000 (default 0)."), QStringLiteral("Hz/s"),
         QStringLiteral("0")},
        {kEbN0, QStringLiteral("Add white Gaussian noise at this Eb/N0, -10 to 60 (default: no noise)."),
         QStringLiteral("dB")},
        {kSeed, QStringLiteral("Seed of the noise, 0 to 4294967295 (default 1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {kDeviation, QStringLiteral("Tone deviation as a share of the bit rate, 0.1 to 2 (default 0.5)."),
         QStringLiteral("share"), QStringLiteral("0.5")},
        {kPreambleBits, QStringLiteral("Alternating bits before each sync word, 0 to 10000 (default 16)."),
         QStringLiteral("n"), QStringLiteral("16")},
        {kGap, QStringLiteral("Silence before, between and after bursts, 0 to 60 (default 0.05)."),
         QStringLiteral("s"), QStringLiteral("0.05")},
        {kSampleRate,
         QStringLiteral(
             "Rate of the recording, 250000 to 3200000 samples/s (default 250000), as a dongle would "
             "record it."),
         QStringLiteral("Hz"), QStringLiteral("250000")},
        {kClockPpm, QStringLiteral("Error of the receiver's sample clock, -1000 to 1000 (default 0)."),
         QStringLiteral("ppm"), QStringLiteral("0")},
        {kDc, QStringLiteral("DC offset of the samples in counts, each from -128 to 128 (default 0,0)."),
         QStringLiteral("I,Q"), QStringLiteral("0,0")},
        {kAudio,
         QStringLiteral(
             "Write a receiver's audio output instead: a 44100 Hz mono WAV with the FSK centred on 1500 Hz "
             "(plus the offset), frames at 1250 bit/s.")},
    });
}

bool SimOptions::read(const ToolCommandLine& commandLine, QString& error) {
    const QCommandLineParser& parser = commandLine.parser();
    outputPath = parser.value(kOutput);
    if (outputPath.isEmpty()) {
        error = QStringLiteral("--output FILE is required (- for standard output)");
        return false;
    }
    const auto satellite = SatelliteNames::parse(parser.value(kSatellite));
    if (!satellite) {
        error = QStringLiteral("--satellite is one of %1, not \"%2\"")
                    .arg(SatelliteNames::accepted(), parser.value(kSatellite));
        return false;
    }
    pass.satellite = *satellite;
    audio = parser.isSet(kAudio);
    // isSet ignores defaults, so the default rate and sample rate do not clash with --audio; only
    // typed ones do.
    if (audio && (parser.isSet(kRate) || parser.isSet(kSampleRate) || outputPath == QLatin1String("-"))) {
        error =
            QStringLiteral("--audio writes a 44100 Hz WAV file of 1250 bit/s frames: it takes no --rate, no "
                           "--sample-rate and no standard output");
        return false;
    }
    bool isNumber = false;
    pass.rateBps = parser.value(kRate).toUInt(&isNumber);
    // Audio frames have a fixed rate, which replaces the default just read; the check against the
    // rate table is therefore needed only for recordings.
    if (audio) {
        pass.rateBps = DownlinkModes::syncRateBps;
    } else if (!isNumber || !DownlinkModes::rateIndexForBps(pass.rateBps)) {
        error =
            QStringLiteral("--rate is one of %1 bit/s, not \"%2\"").arg(acceptedRates(), parser.value(kRate));
        return false;
    }
    const auto mode = DownlinkModes::modeNamed(parser.value(kMode).toStdString());
    if (!mode || DownlinkModes::decodedBytes(*mode) == 0) {
        error = QStringLiteral("--mode is one of %1, not \"%2\"").arg(acceptedModes(), parser.value(kMode));
        return false;
    }
    pass.mode = *mode;
    // The && stops at the first failure, so the error of readSignal is not overwritten by
    // readPackets. pass.mode must be set by now, as readPackets takes the packet length from it.
    return readSignal(commandLine, error) && readPackets(commandLine, error);
}

// Every number within a range the generator can build without overflow.
bool SimOptions::readSignal(const ToolCommandLine& commandLine, QString& error) {
    SignalGeneratorSettings& signal = pass.signal;
    // Whole numbers are read into 64-bit variables and narrowed only after their ranges have been
    // checked. The largest seed, 4294967295, would not fit a signed 32-bit integer.
    qint64 offsetHz = 0;
    qint64 seed = 0;
    qint64 preambleBits = 0;
    qint64 sampleRateHz = 0;
    // The || chain ends at the first bad option, so error describes that one and later options are
    // not read. A new option belongs in this chain, with a range its target type can hold.
    if (!commandLine.wholeNumber(kOffset, -kMaxOffsetHz, kMaxOffsetHz, offsetHz, error) ||
        !commandLine.number(kDrift, -10000.0, 10000.0, signal.carrier.driftHzPerSecond, error) ||
        !commandLine.wholeNumber(kSeed, 0, 4294967295LL, seed, error) ||
        !commandLine.number(kDeviation, 0.1, 2.0, signal.deviationPerBitRate, error) ||
        !commandLine.wholeNumber(kPreambleBits, 0, 10000, preambleBits, error) ||
        !commandLine.number(kGap, 0.0, 60.0, pass.gapSeconds, error) ||
        !commandLine.number(kClockPpm, -1000.0, 1000.0, signal.clockErrorPpm, error) ||
        !toDcOffset(commandLine.parser().value(kDc), signal, error) ||
        !commandLine.wholeNumber(kSampleRate, 250000, 3200000, sampleRateHz, error)) {
        return false;
    }
    signal.carrier.offsetHz = static_cast<double>(offsetHz);
    signal.carrier.sampleRateHz = static_cast<double>(sampleRateHz);
    // Lossless, since the range above is exactly that of 32 unsigned bits.
    signal.noiseSeed = static_cast<std::uint32_t>(seed);
    signal.preambleBits = static_cast<int>(preambleBits);
    // 0 dB is a valid level, so the absence of noise cannot be told from the number. The setting
    // is touched only when the option was given.
    if (commandLine.parser().isSet(kEbN0)) {
        double ebN0Db = 0.0;
        if (!commandLine.number(kEbN0, -10.0, 60.0, ebN0Db, error)) {
            return false;
        }
        signal.ebN0Db = ebN0Db;
    }
    return true;
}

// Having no packets at all is accepted. One bad packet refuses the whole command line, though
// those before it have already been added to packets.
bool SimOptions::readPackets(const ToolCommandLine& commandLine, QString& error) {
    QStringList texts;
    if (!packetTexts(commandLine.parser(), texts, error)) {
        return false;
    }
    const int packetBytes = DownlinkModes::decodedBytes(pass.mode);
    for (const QString& text : texts) {
        std::vector<std::uint8_t> packet;
        // The length is compared in bytes, half the number of digits: a mode of 256 decoded bytes
        // needs 512 digits per packet.
        if (!toBytes(text, packet) || static_cast<int>(packet.size()) != packetBytes) {
            error = QStringLiteral("every packet must be %1 bytes of hexadecimal for %2")
                        .arg(packetBytes)
                        .arg(QLatin1String(DownlinkModes::name(pass.mode)));
            return false;
        }
        packets.push_back(std::move(packet));
    }
    return true;
}
