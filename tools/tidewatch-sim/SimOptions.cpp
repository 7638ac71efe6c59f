#include "SimOptions.h"

#include "decoding/DownlinkModes.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

namespace {

using Satellites = SatelliteChanger::Satellites;

bool toSatellite(const QString& name, Satellites& satellite) {
    const QString lower = name.toLower();
    if (lower == QLatin1String("kelp1")) {
        satellite = Satellites::KELP1;
    } else if (lower == QLatin1String("kelpp")) {
        satellite = Satellites::KELPP;
    } else if (lower == QLatin1String("vex1")) {
        satellite = Satellites::VEX1;
    } else {
        return false;
    }
    return true;
}

// Upper- or lower-case hexadecimal without separators.
bool toBytes(const QString& hex, std::vector<std::uint8_t>& bytes) {
    static const QRegularExpression hexDigits(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!hexDigits.match(hex).hasMatch()) {
        return false;
    }
    const QByteArray raw = QByteArray::fromHex(hex.toLatin1());
    bytes.assign(raw.begin(), raw.end());
    return true;
}

bool toDouble(const QCommandLineParser& parser, const QString& name, double& value) {
    if (!parser.isSet(name)) {
        return true;
    }
    bool ok = false;
    value = parser.value(name).toDouble(&ok);
    return ok;
}

// "I,Q" in counts.
bool toDcOffset(const QCommandLineParser& parser, SignalGeneratorSettings& signal) {
    if (!parser.isSet(QStringLiteral("dc"))) {
        return true;
    }
    const QStringList parts = parser.value(QStringLiteral("dc")).split(QLatin1Char(','));
    bool okI = false;
    bool okQ = false;
    if (parts.size() == 2) {
        signal.dcOffsetI = parts.at(0).toDouble(&okI);
        signal.dcOffsetQ = parts.at(1).toDouble(&okQ);
    }
    return okI && okQ;
}

QStringList packetTexts(const QCommandLineParser& parser, QString& error) {
    QStringList texts = parser.values(QStringLiteral("packet"));
    if (parser.isSet(QStringLiteral("packets"))) {
        QFile file(parser.value(QStringLiteral("packets")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            error = QStringLiteral("cannot read the packet file ") + file.fileName();
            return {};
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty()) {
                texts << QString::fromLatin1(line.trimmed());
            }
        }
    }
    return texts;
}

} // namespace

SimOptions SimOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes what a satellite pass puts on the air as an 8-bit unsigned I/Q recording at "
                       "250000 samples/s: a sync packet at 1250 bit/s, then one coded frame per packet."));
    parser.addHelpOption();
    parser.addOptions({
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("Recording to write."),
         QStringLiteral("file")},
        {QStringLiteral("satellite"), QStringLiteral("kelp1, kelpp or vex1 (default kelp1)."),
         QStringLiteral("name"), QStringLiteral("kelp1")},
        {QStringLiteral("rate"), QStringLiteral("Bit rate of the frames (default 5000)."),
         QStringLiteral("bps"), QStringLiteral("5000")},
        {QStringLiteral("mode"), QStringLiteral("Coding: AO40Short, AO40, RA128 ... RA2048 (default RA256)."),
         QStringLiteral("name"), QStringLiteral("RA256")},
        {QStringLiteral("packet"), QStringLiteral("A packet in hexadecimal; may be repeated."),
         QStringLiteral("hex")},
        {QStringLiteral("packets"), QStringLiteral("A file with one hexadecimal packet per line."),
         QStringLiteral("file")},
        {QStringLiteral("offset"), QStringLiteral("Carrier offset from the recording's centre."),
         QStringLiteral("Hz")},
        {QStringLiteral("drift"), QStringLiteral("Linear Doppler drift."), QStringLiteral("Hz/s")},
        {QStringLiteral("ebn0"), QStringLiteral("Add white Gaussian noise at this Eb/N0."),
         QStringLiteral("dB")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the noise (default 1)."), QStringLiteral("n")},
        {QStringLiteral("deviation"),
         QStringLiteral("Tone deviation as a share of the bit rate (default 0.5)."), QStringLiteral("share")},
        {QStringLiteral("preamble-bits"),
         QStringLiteral("Alternating bits before each sync word (default 16)."), QStringLiteral("n")},
        {QStringLiteral("gap"), QStringLiteral("Silence before, between and after bursts (default 0.05)."),
         QStringLiteral("s")},
        {QStringLiteral("audio"),
         QStringLiteral("Write a receiver's audio output instead: a 44100 Hz mono WAV with the FSK centred "
                        "on 1500 Hz (plus the offset), frames at 1250 bit/s.")},
        {QStringLiteral("clock-ppm"), QStringLiteral("Error of the receiver's sample clock."),
         QStringLiteral("ppm")},
        {QStringLiteral("dc"), QStringLiteral("DC offset of the samples, in counts."), QStringLiteral("I,Q")},
    });
    SimOptions options;
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        options.help = parser.helpText();
        return options;
    }
    options.outputPath = parser.value(QStringLiteral("output"));
    if (options.outputPath.isEmpty()) {
        options.error = QStringLiteral("--output is required");
        return options;
    }
    PassSettings& pass = options.pass;
    pass.signal.preambleBits = 16;
    if (!toSatellite(parser.value(QStringLiteral("satellite")), pass.satellite)) {
        options.error = QStringLiteral("unknown satellite ") + parser.value(QStringLiteral("satellite"));
        return options;
    }
    options.audio = parser.isSet(QStringLiteral("audio"));
    pass.rateBps = options.audio && !parser.isSet(QStringLiteral("rate"))
                       ? 1250
                       : parser.value(QStringLiteral("rate")).toUInt();
    if (options.audio && pass.rateBps != 1250) {
        options.error = QStringLiteral("the sound card receives 1250 bit/s only");
        return options;
    }
    if (!DownlinkModes::rateIndexForBps(pass.rateBps)) {
        options.error =
            QStringLiteral("a sync packet cannot announce the rate ") + parser.value(QStringLiteral("rate"));
        return options;
    }
    const auto mode = DownlinkModes::modeNamed(parser.value(QStringLiteral("mode")).toStdString());
    if (!mode) {
        options.error = QStringLiteral("unknown mode ") + parser.value(QStringLiteral("mode"));
        return options;
    }
    pass.mode = *mode;
    double ebN0Db = 0.0;
    double seed = 1.0;
    double preambleBits = pass.signal.preambleBits;
    bool numbersOk = toDouble(parser, QStringLiteral("offset"), pass.signal.carrier.offsetHz) &&
                     toDouble(parser, QStringLiteral("drift"), pass.signal.carrier.driftHzPerSecond) &&
                     toDouble(parser, QStringLiteral("ebn0"), ebN0Db) &&
                     toDouble(parser, QStringLiteral("seed"), seed) &&
                     toDouble(parser, QStringLiteral("deviation"), pass.signal.deviationPerBitRate) &&
                     toDouble(parser, QStringLiteral("preamble-bits"), preambleBits) &&
                     toDouble(parser, QStringLiteral("gap"), pass.gapSeconds) &&
                     toDouble(parser, QStringLiteral("clock-ppm"), pass.signal.clockErrorPpm) &&
                     toDcOffset(parser, pass.signal);
    numbersOk = numbersOk && seed >= 0 && preambleBits >= 0 && pass.gapSeconds >= 0;
    if (!numbersOk) {
        options.error = QStringLiteral("a numeric option has an invalid value");
        return options;
    }
    if (parser.isSet(QStringLiteral("ebn0"))) {
        pass.signal.ebN0Db = ebN0Db;
    }
    pass.signal.noiseSeed = static_cast<std::uint32_t>(seed);
    pass.signal.preambleBits = static_cast<int>(preambleBits);

    const QStringList texts = packetTexts(parser, options.error);
    const int packetBytes = DownlinkModes::decodedBytes(pass.mode);
    for (const QString& text : texts) {
        std::vector<std::uint8_t> packet;
        if (!toBytes(text, packet) || static_cast<int>(packet.size()) != packetBytes) {
            options.error = QStringLiteral("every packet must be %1 bytes of hexadecimal for %2")
                                .arg(packetBytes)
                                .arg(parser.value(QStringLiteral("mode")));
            return options;
        }
        options.packets.push_back(std::move(packet));
    }
    return options;
}
