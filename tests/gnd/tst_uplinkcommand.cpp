/*
 * Checks how a variant becomes an uplink command with a readable description, the frame bytes and
 * a flag for commands that carry a key. The type inside the variant chooses the path: a packet
 * record, a string for custom text or a byte array for custom bytes. One table pins the wording
 * for the records, the other the exact bytes and the handling of types that are no command. Both
 * feed the same conversion, UplinkCommand::fromVariant().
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

#include <QtTest>

using namespace k1obc;

namespace {

// A default record of type Packet changed by edit, in a variant as the interface hands it over.
template <typename Packet, typename Edit> QVariant record(Edit edit) {
    Packet packet;
    edit(packet);
    // The variant keeps the concrete packet type, which is what the conversion has to go by.
    return QVariant::fromValue(packet);
}

// Rows that use this form depend on the packet's default values, so a changed default shows up as
// a changed description or frame.
template <typename Packet> QVariant record() {
    return QVariant::fromValue(Packet());
}

// Builds the expected frame for custom input by filling it with zero bytes up to customFrameBytes.
// Meant for input no longer than that.
QByteArray padded(const QByteArray& bytes) {
    return bytes + QByteArray(UplinkCommand::customFrameBytes - bytes.size(), '\0');
}

// Step size, timestamp and identifier keep their defaults, hence the same ending "step: 9600, TS:
// 0, ID: 1" in each row built with it.
QVariant spectrum(quint32 startHz, quint32 stopHz, int rbw) {
    return record<UplinkStartSpectrumAnalyzerPacket>([=](auto& p) {
        p.setStartFrequency(startHz);
        p.setStopFrequency(stopHz);
        p.setRbw(rbw);
    });
}

} // namespace

class TestUplinkCommand : public QObject {
    Q_OBJECT

private slots:
    // The rows cover named values, values without a name, and texts longer than their field.
    // Expected strings are exact, including double and trailing spaces.
    void describesCommands_data() {
        QTest::addColumn<QVariant>("command");
        QTest::addColumn<QString>("description");

        QTest::newRow("ping") << record<UplinkPingPacket>() << "Ping";
        QTest::newRow("toggle COM") << record<UplinkTogglePacket>() << "Toggle COM";
        QTest::newRow("toggle flash")
            << record<UplinkTogglePacket>([](auto& p) { p.setToggleType(UplinkToggleType_Flash); })
            << "Toggle Flash";
        // 9 has no name among the toggle types. The description then simply ends after the prefix,
        // with its space.
        QTest::newRow("toggle unknown")
            << record<UplinkTogglePacket>([](auto& p) { p.setToggleType(UplinkToggleType(9)); }) << "Toggle ";
        QTest::newRow("reset nothing")
            << record<UplinkResetPacket>([](auto& p) { p.setResetType(UplinkResetType_None); })
            << "Reset nothing";
        QTest::newRow("reset user data")
            << record<UplinkResetPacket>([](auto& p) { p.setResetType(UplinkResetType_OBC_UserData); })
            << "Reset OBC user data";
        QTest::newRow("reset file system")
            << record<UplinkResetPacket>([](auto& p) { p.setResetType(UplinkResetType_FileSystem); })
            << "Reset Filesystem";
        QTest::newRow("reset unknown")
            << record<UplinkResetPacket>([](auto& p) { p.setResetType(UplinkResetType(8)); }) << "Reset ";
        // The power level is shown by name and by its raw value in hex, here 0x0F for 100 mW.
        QTest::newRow("COM parameters") << record<UplinkSetComParametersPacket>([](auto& p) {
            p.setTxDataRate(ComTxDatarate_1250bps);
            p.setTxPowerLevel(ComTxPowerLevel_100mW);
        }) << "COM set params - TXDR: 1250 bps TXPL:100 mW (0x0F)";
        // Neither value has a name, so both places stay empty and even the raw power value is left
        // out. Two spaces remain where the rate would be.
        QTest::newRow("COM parameters unnamed") << record<UplinkSetComParametersPacket>([](auto& p) {
            p.setTxDataRate(ComTxDatarate(8));
            p.setTxPowerLevel(ComTxPowerLevel(16));
        }) << "COM set params - TXDR:  TXPL:";
        QTest::newRow("COM parameters lowest") << record<UplinkSetComParametersPacket>([](auto& p) {
            p.setTxDataRate(ComTxDatarate_500bps);
            p.setTxPowerLevel(ComTxPowerLevel_10mW);
        }) << "COM set params - TXDR: 500 bps TXPL:10 mW (0x00)";
        // The default power level 0x01 is a known value without a figure in mW, so it prints
        // question marks and not an empty place.
        QTest::newRow("COM parameters defaults")
            << record<UplinkSetComParametersPacket>() << "COM set params - TXDR: 5000 bps TXPL:?? mW (0x01)";
        // A band name replaces the numbers when start, stop and RBW together fit a known band.
        // Here that is 144 to 146 MHz with RBW 2.
        QTest::newRow("spectrum ISM-100")
            << spectrum(144000000, 146000000, 2) << "SPA: ISM-100, step: 9600, TS: 0, ID: 1";
        QTest::newRow("spectrum DVB-T")
            << spectrum(460000000, 860000000, 8) << "SPA: DVB-T, step: 9600, TS: 0, ID: 1";
        QTest::newRow("spectrum GSM-900")
            << spectrum(824000000, 960000000, 6) << "SPA: GSM-900, step: 9600, TS: 0, ID: 1";
        QTest::newRow("spectrum ISM-400")
            << spectrum(432000000, 438000000, 2) << "SPA: ISM-400, step: 9600, TS: 0, ID: 1";
        QTest::newRow("spectrum air")
            << spectrum(119000000, 137000000, 5) << "SPA: Air, step: 9600, TS: 0, ID: 1";
        // The same frequencies as ISM-100, but RBW 3 does not belong to that band, so the plain
        // numbers are printed.
        QTest::newRow("spectrum band with other RBW")
            << spectrum(144000000, 146000000, 3)
            << "SPA: 144000000 - 146000000, RBW: 3, step: 9600, TS: 0, ID: 1";
        // Large values catch a signed conversion: 4000000000 is above the signed 32-bit limit of
        // 2147483647, and 4294967295 and 65535 are the highest unsigned values of 32 and 16 bits.
        QTest::newRow("spectrum all fields") << record<UplinkStartSpectrumAnalyzerPacket>([](auto& p) {
            p.setStartFrequency(100);
            p.setStopFrequency(4000000000u);
            p.setRbw(255);
            p.setStepSize(4294967295u);
            p.setStartTimestamp(1700000000);
            p.setMeasurementIdentifier(65535);
        }) << "SPA: 100 - 4000000000, RBW: 255, step: 4294967295, TS: 1700000000, ID: 65535";
        // The battery time stays at its default here, which selects the wording with the
        // capacitor. The next row sets 1500 ms for the battery and gets the other wording.
        QTest::newRow("antenna from capacitor") << record<UplinkOpenAntennaPacket>([](auto& p) {
            p.setCapacitorPwmChargeTime(10);
            p.setCapacitorPwmDischargeTime(20);
        }) << "Open antenna from battery and capacitor - Charge: 10 ms, discharge: 20 ms";
        QTest::newRow("antenna from battery")
            << record<UplinkOpenAntennaPacket>([](auto& p) { p.setBatteryPwmTime(1500); })
            << "Open antenna from battery - PWM duration: 1500 ms";
        // Start index 80 means clear, and the fragment set along with it does not appear.
        QTest::newRow("beacon clear") << record<UplinkSetBeaconPacket>([](auto& p) {
            p.setStartIndex(80);
            p.setBeaconFragment(QStringLiteral("ignored"));
        }) << "Set beacon - Clear";
        QTest::newRow("beacon fragment") << record<UplinkSetBeaconPacket>([](auto& p) { p.setStartIndex(5); })
                                         << "Set beacon - Starting at: 5 , message: \"hello world\"";
        // 81 lies just past the clear value and is printed as an ordinary index. The 25 letters
        // are cut to the 20 that fit the field, so the text ends at T.
        QTest::newRow("beacon full fragment") << record<UplinkSetBeaconPacket>([](auto& p) {
            p.setStartIndex(81);
            p.setBeaconFragment(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
        }) << "Set beacon - Starting at: 81 , message: \"ABCDEFGHIJKLMNOPQRST\"";
        QTest::newRow("download by name")
            << record<UplinkFileDownloadRequestPacket>() << "File download: TXDR: 5000 bps, name: \"spa_1\"";
        // A file ID takes the place of the name, although the record still has its default name.
        // The optional parts appear only when set, as the row above shows. The offset 0x012345 is
        // 74565 and needs more than 16 bits.
        QTest::newRow("download by ID with everything")
            << record<UplinkFileDownloadRequestPacket>([](auto& p) {
                   p.setFileId(7);
                   p.setTxDataRate(ComTxDatarate_125000bps);
                   p.setOffset(0x012345);
                   p.setLength(100);
                   p.setRelativeTime(30);
                   p.setShouldDelete(1);
               })
            << "File download: TXDR: 125000 bps, ID: 7, offset: 74565, length: 100, delay: 30, delete!";
        // The name has 12 characters and is cut to 10, which leaves measure_01.
        QTest::newRow("download of a long name") << record<UplinkFileDownloadRequestPacket>([](auto& p) {
            p.setName(QStringLiteral("measure_0123"));
            p.setLength(1);
        }) << "File download: TXDR: 5000 bps, name: \"measure_01\", length: 1";
        QTest::newRow("antenna success") << record<UplinkAntennaOpenSuccessPacket>() << "Antenna success";
        QTest::newRow("measurement request")
            << record<UplinkMeasurementRequestPacket>() << "Measurement request";
        QTest::newRow("file delete") << record<UplinkFileDeletePacket>([](auto& p) {
            p.setFileName(QStringLiteral("spa_1"));
        }) << "File delete: spa_1";
        // The flag is 2 and not 1, which shows that the filter mark does not depend on the value
        // being exactly 1.
        QTest::newRow("file delete by filter") << record<UplinkFileDeletePacket>([](auto& p) {
            p.setFileName(QStringLiteral("spa_*"));
            p.setFileNameIsFilter(2);
        }) << "File delete: spa_* (filter)";
        QTest::newRow("morse") << record<UplinkMorseRequestPacket>() << "Morse request: hello world";
        // 14 characters are cut to 12, so the last two, P1, are missing.
        QTest::newRow("morse full field") << record<UplinkMorseRequestPacket>([](auto& p) {
            p.setMorseMessage(QStringLiteral("CQ CQ DE KELP1"));
        }) << "Morse request: CQ CQ DE KEL";
        QTest::newRow("silent mode") << record<UplinkSilentModePacket>([](auto& p) {
            p.setSilentDuration(3600);
        }) << "Silent mode: 3600";
        // The description names only the enable flag. The key must stay out of it, since a
        // description is text meant to be shown.
        QTest::newRow("HAM repeater") << record<UplinkSetHamRepeaterModePacket>([](auto& p) {
            p.setEnable(1);
            p.setAesKey(QStringLiteral("0123456789abcdef"));
        }) << "Set HAM repeater, en=1";
    }

    void describesCommands() {
        QFETCH(QVariant, command);
        QFETCH(QString, description);
        const UplinkCommand uplink = UplinkCommand::fromVariant(command);
        QCOMPARE(uplink.description, description);
        // Packet records give frames of 22 bytes whatever their type or content.
        QCOMPARE(uplink.frame.size(), 22);
        // canConvert() is true only for the HAM repeater record, so the flag must be set for that
        // row and clear for the others.
        QCOMPARE(uplink.carriesKey, command.canConvert<UplinkSetHamRepeaterModePacket>());
    }

    void buildsFrames_data() {
        QTest::addColumn<QVariant>("command");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QByteArray>("frame");

        QTest::newRow("text padded") << QVariant(QStringLiteral("0123456789")) << "Custom"
                                     << padded("0123456789");
        // Each of the two special letters becomes a single Latin-1 byte, where UTF-8 would take
        // two. The expected literal is split because the letter e is a hex digit and would
        // otherwise be read as part of the escape before it.
        QTest::newRow("text in Latin-1") << QVariant(QStringLiteral("Gr\u00FC\u00DFe")) << "Custom"
                                         << padded("Gr\xFC\xDF"
                                                   "e");
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "Custom" << padded(QByteArray());
        // A byte array is described as Custom HEX and a string as Custom. The zero byte in the
        // middle shows that the content does not end at a NUL.
        QTest::newRow("bytes padded") << QVariant(QByteArray::fromHex("FF0001")) << "Custom HEX"
                                      << padded(QByteArray::fromHex("FF0001"));
        QTest::newRow("64 bytes kept")
            << QVariant(QByteArray(64, 'x')) << "Custom HEX" << QByteArray(64, 'x');
        // Padding only ever adds bytes. Input longer than customFrameBytes passes through at full
        // length, so code that uses a frame cannot assume an upper limit from this conversion.
        QTest::newRow("65 bytes not cut")
            << QVariant(QByteArray(65, 'x')) << "Custom HEX" << QByteArray(65, 'x');
        // A record frame starts with the packet's type byte; a ping has no further content, so 21
        // zero bytes fill it up to 22.
        QTest::newRow("ping record") << record<UplinkPingPacket>() << "Ping"
                                     << QByteArray(1, '\x01') + QByteArray(21, '\0');
        // Numbers of several bytes are stored with the lowest byte first: the step size 9600 is
        // 0x2580 and appears as 80250000. The fields take 20 bytes, and two zero bytes complete
        // the 22.
        QTest::newRow("spectrum record")
            << record<UplinkStartSpectrumAnalyzerPacket>() << "SPA: DVB-T, step: 9600, TS: 0, ID: 1"
            << QByteArray::fromHex("05"
                                   "000B6B1B"
                                   "008F4233"
                                   "80250000"
                                   "08"
                                   "0100"
                                   "00000000"
                                   "0000");
        // Qt could turn a number or a date into a string, but neither may pass as custom text.
        // Both give an empty description and an empty frame.
        QTest::newRow("number") << QVariant(42) << QString() << QByteArray();
        QTest::newRow("date") << QVariant(QDateTime::fromSecsSinceEpoch(0)) << QString() << QByteArray();
    }

    void buildsFrames() {
        QFETCH(QVariant, command);
        QFETCH(QString, description);
        QFETCH(QByteArray, frame);
        const UplinkCommand uplink = UplinkCommand::fromVariant(command);
        QCOMPARE(uplink.description, description);
        // Compared as hex so that a failure prints readable bytes, zeros included.
        QCOMPARE(uplink.frame.toHex(), frame.toHex());
        // No row in this table holds a HAM repeater record, so the flag must stay clear
        // throughout, for custom input as well.
        QVERIFY(!uplink.carriesKey);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUplinkCommand)
#include "tst_uplinkcommand.moc"
