/*
 * Turns the station's command line into a StationOptions and supplies its help text. parse lets Qt
 * split the arguments, then checks the values and the combinations of options, stopping at the
 * first fault with a message in error. Options that were not given leave their texts empty. Checks
 * that compare options come after the fields they look at have been filled. On a false result the
 * options may be partly filled and should not be used.
 */
#include "StationOptions.h"

#include <QCommandLineParser>

#include <cmath>

// These lists decide what parse accepts, and the comparison is case-sensitive: "FT817" is refused.
// The help text and the --satellite message repeat the names by hand.
const QStringList StationOptions::kSatellites{"kelp1", "kelpp", "vex1"};
const QStringList StationOptions::kRadioModels{"ft817", "ft847", "ft991", "icom", "ts2000", "hamlib"};
const QStringList StationOptions::kRotatorModels{"g5500", "hamlib"};

namespace {

// Returns false in every case, so a check can set its message and leave parse in one statement.
bool fail(QString& error, const QString& message) {
    error = message;
    return false;
}

// HOST:PORT with a port from 1 to 65535.
bool readAddress(const QString& text, QString& host, quint16& port) {
    // Splits at the last colon, so a host may contain colons itself: "::1:4532" gives host "::1"
    // and port 4532. Without a colon the whole text is tried as a number, but the test for colon
    // <= 0 still refuses it, as it does an empty host.
    const int colon = text.lastIndexOf(':');
    bool ok = false;
    const uint number = text.mid(colon + 1).toUInt(&ok);
    if (colon <= 0 || !ok || number == 0 || number > 65535)
        return false;
    host = text.left(colon);
    // The range test above must come first, as the cast would silently wrap: 70000 would become
    // 4464.
    port = quint16(number);
    return true;
}

// Splits at the first colon, unlike readAddress, so the port part may be an address:
// "hamlib:localhost:4532" gives model "hamlib" and port "localhost:4532". The device is written
// only when both parts are present and the model is known.
bool readDevice(const QString& text, const QStringList& models, StationOptions::Device& device) {
    const int colon = text.indexOf(':');
    if (colon <= 0 || colon == text.size() - 1 || !models.contains(text.left(colon)))
        return false;
    device.model = text.left(colon);
    device.port = text.mid(colon + 1);
    return true;
}

} // namespace

bool StationOptions::parse(const QStringList& arguments, StationOptions& o, QString& error) {
    QCommandLineParser parser;
    // Makes "-iq" mean the same as "--iq"; by default Qt would read it as the separate short
    // options i and q.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption satellite("satellite", "", "NAME");
    const QCommandLineOption sdr("sdr", "", "INDEX");
    const QCommandLineOption rtlTcp("rtl-tcp", "", "HOST:PORT");
    const QCommandLineOption iq("iq", "", "FILE");
    const QCommandLineOption audio("audio", "", "DEVICE");
    const QCommandLineOption gnd("gnd", "", "HOST:PORT");
    const QCommandLineOption serialReceiver("serial-receiver", "", "PORT");
    const QCommandLineOption track("track");
    const QCommandLineOption manualElements("manual-elements");
    const QCommandLineOption radio("radio", "", "MODEL:PORT");
    const QCommandLineOption rotator("rotator", "", "MODEL:PORT");
    const QCommandLineOption upload("upload");
    const QCommandLineOption passwordFile("upload-password-file", "", "FILE");
    const QCommandLineOption caFile("upload-ca-file", "", "FILE");
    const QCommandLineOption duration("duration", "", "SECONDS");
    const QCommandLineOption keepGoing("keep-going");
    const QCommandLineOption help(QStringList{"help", "h"});
    parser.addOptions({satellite, sdr, rtlTcp, iq, audio, gnd, serialReceiver, track, manualElements, radio,
                       rotator, upload, passwordFile, caFile, duration, keepGoing, help});
    // Unlike process, parse does not exit the program on a bad option, so the caller decides how
    // to report the error.
    if (!parser.parse(arguments))
        return fail(error, parser.errorText());
    // Help wins over the checks below, so it works beside conflicting options. The other fields
    // are not filled in that case.
    if (parser.isSet(help)) {
        o.help = true;
        return true;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(error, "unexpected argument " + parser.positionalArguments().first());
    // Each set option counts as 1, so a sum above 1 means that at least two sources were asked
    // for.
    if (int(parser.isSet(sdr)) + int(parser.isSet(rtlTcp)) + int(parser.isSet(iq)) > 1)
        return fail(error, "--sdr, --rtl-tcp and --iq are alternatives");
    o.satellite = parser.value(satellite);
    if (parser.isSet(satellite) && !kSatellites.contains(o.satellite))
        return fail(error, "--satellite is kelp1, kelpp or vex1");
    bool ok = true;
    if (parser.isSet(sdr)) {
        o.sdrIndex = parser.value(sdr).toInt(&ok);
        // A text that is no number converts to 0, a valid index, so ok has to be tested as well.
        if (!ok || o.sdrIndex < 0)
            return fail(error, "--sdr needs a device index from 0");
    }
    if (parser.isSet(rtlTcp) && !readAddress(parser.value(rtlTcp), o.rtlTcpHost, o.rtlTcpPort))
        return fail(error, "--rtl-tcp needs HOST:PORT");
    o.iqPath = parser.value(iq);
    if (parser.isSet(gnd) && !readAddress(parser.value(gnd), o.gndHost, o.gndPort))
        return fail(error, "--gnd needs HOST:PORT");
    o.audioDevice = parser.value(audio);
    o.serialReceiverPort = parser.value(serialReceiver);
    if (parser.isSet(radio) && !readDevice(parser.value(radio), kRadioModels, o.radio))
        return fail(error, "--radio needs MODEL:PORT with MODEL one of " + kRadioModels.join(", "));
    if (parser.isSet(rotator) && !readDevice(parser.value(rotator), kRotatorModels, o.rotator))
        return fail(error, "--rotator needs MODEL:PORT with MODEL one of " + kRotatorModels.join(", "));
    o.track = parser.isSet(track);
    o.manualElements = parser.isSet(manualElements);
    if (o.manualElements && !o.track)
        return fail(error, "--manual-elements applies to --track only");
    // Relies on both devices and track having been read above.
    if ((o.radio.isSet() || o.rotator.isSet()) && !o.track)
        return fail(error, "--radio and --rotator follow the satellite: give --track too");
    o.upload = parser.isSet(upload);
    o.uploadPasswordFile = parser.value(passwordFile);
    o.uploadCaFile = parser.value(caFile);
    // Asks the parser instead of testing the stored paths, so an option given with an empty value
    // is caught too.
    if ((parser.isSet(passwordFile) || parser.isSet(caFile)) && !o.upload)
        return fail(error, "--upload-password-file and --upload-ca-file apply to --upload only");
    if (parser.isSet(duration)) {
        o.durationS = parser.value(duration).toDouble(&ok);
        if (!ok || !std::isfinite(o.durationS) || o.durationS <= 0.0)
            return fail(error, "--duration needs a number of seconds above 0");
    }
    o.keepGoing = parser.isSet(keepGoing);
    return true;
}

// Written by hand and not generated from the parser, so a new option, satellite or model has to be
// added here as well as in parse or its lists.
QString StationOptions::helpText() {
    return QStringLiteral(
        "Usage: tidewatch-station [--satellite kelp1|kelpp|vex1] [--sdr INDEX | --rtl-tcp HOST:PORT | --iq "
        "FILE]\n"
        "                         [--audio DEVICE] [--gnd HOST:PORT] [--serial-receiver PORT]\n"
        "                         [--track [--manual-elements]]\n"
        "                         [--radio MODEL:PORT] [--rotator MODEL:PORT]\n"
        "                         [--upload [--upload-password-file FILE] [--upload-ca-file FILE]]\n"
        "                         [--duration SECONDS] [--keep-going]\n"
        "\n"
        "Runs the station without its window: each option starts what the matching switch of the\n"
        "window starts, with the values of the settings store (station position, PPM, gain, offsets,\n"
        "baud rates, parking, upload account and threshold).\n"
        "\n"
        "  --satellite NAME        the satellite to work (default: the one of the settings)\n"
        "  --sdr INDEX             receive with the dongle INDEX\n"
        "  --rtl-tcp HOST:PORT     receive from an rtl_tcp server\n"
        "  --iq FILE               receive from a recording of 8-bit I/Q at 250000 samples/s; its end\n"
        "                          ends the run\n"
        "  --audio DEVICE          demodulate a receiver's audio from this input device\n"
        "  --gnd HOST:PORT         take frames from a ground-station server\n"
        "  --serial-receiver PORT  take frames from the serial packet receiver\n"
        "  --track                 follow the satellite: Doppler for the SDR and the radio\n"
        "  --manual-elements       track from the element sets in tle/manual.txt, fetching none\n"
        "  --radio MODEL:PORT      steer a radio: ft817, ft847, ft991, icom, ts2000, hamlib (rigctld\n"
        "                          at host:port)\n"
        "  --rotator MODEL:PORT    steer a rotator: g5500, hamlib (rotctld at host:port)\n"
        "  --upload                log in with the stored account and upload at the threshold\n"
        "  --upload-password-file FILE\n"
        "                          the upload password as the first line of FILE (for a service\n"
        "                          without a keyring); otherwise the keyring's\n"
        "  --upload-ca-file FILE   trust the authorities in this PEM file too (a collection server\n"
        "                          with a private certificate); certificates are always verified\n"
        "  --duration SECONDS      end the run after this time (default: at SIGINT or SIGTERM)\n"
        "  --keep-going            retry a failed device every 30 s instead of ending with status 1\n"
        "  --help                  this text\n"
        "\n"
        "Each decoded packet is written to standard output as one JSON line with the keys timestamp,\n"
        "source, type, encoding, auth, satellite, decoded and readable; the log goes to standard\n"
        "error and the daily log. Exit status: 0 done, 1 a device failed, 2 bad input.\n");
}
