/*
 * Runs argument lists through CommandLine::parse and compares the resulting address and port with
 * the table. The lists start with the program name, as a real command line does.
 */
#include "app/startup/CommandLine.h"

#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("port");
        QTest::newRow("defaults") << QStringList{"tidewatch"} << "127.0.0.1" << 1111;
        QTest::newRow("both") << QStringList{"tidewatch", "-gnd_ip", "10.1.2.3", "-gnd_port", "4000"}
                              << "10.1.2.3" << 4000;
        QTest::newRow("port as last argument")
            << QStringList{"tidewatch", "-gnd_port"} << "127.0.0.1" << 1111;
        QTest::newRow("ip as last argument") << QStringList{"tidewatch", "-gnd_ip"} << "127.0.0.1" << 1111;
        // A value that is no number gives port 0, while a missing value keeps the default 1111.
        QTest::newRow("port not a number")
            << QStringList{"tidewatch", "-gnd_port", "abc"} << "127.0.0.1" << 0;
        QTest::newRow("first occurrence wins")
            << QStringList{"tidewatch", "-gnd_ip", "host-a",    "-gnd_ip", "host-b",
                           "-gnd_port", "7",       "-gnd_port", "8"}
            << "host-a" << 7;
        // The word after -gnd_ip is its value even when it is an option name. The same word still
        // counts as the port option, so the 99 behind it becomes the port.
        QTest::newRow("option value that looks like an option")
            << QStringList{"tidewatch", "-gnd_ip", "-gnd_port", "99"} << "-gnd_port" << 99;
    }

    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, ip);
        QFETCH(int, port);
        const CommandLine parsed = CommandLine::parse(arguments);
        QCOMPARE(parsed.gndIp, ip);
        QCOMPARE(parsed.gndPort, port);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
