/*
 * Checks what a SatelliteChanger announces when the satellite changes. A recorder turns each
 * signal into a line of text in order of arrival, so one list comparison covers the signals, their
 * arguments and their sequence. The table gives that list for each satellite, and further cases
 * cover the state before any choice and a switch between two satellites.
 */
#include "app/SatelliteChanger.h"

#include <QSignalSpy>
#include <QtTest>

// Records every signal of a SatelliteChanger in the order it arrives.
class SignalRecorder : public QObject {
public:
    // Recorder and changer live in the same thread, so the slots run directly inside each emit and
    // the list keeps the order of emission.
    explicit SignalRecorder(SatelliteChanger* changer) {
        connect(changer, &SatelliteChanger::satelliteChanged, this,
                [this] { events << QStringLiteral("satelliteChanged"); });
        connect(changer, &SatelliteChanger::newBaseFrequency, this,
                [this](unsigned long hz) { events << QStringLiteral("newBaseFrequency %1").arg(hz); });
        connect(changer, &SatelliteChanger::newFilePrefix, this,
                [this](const QString& prefix) { events << QStringLiteral("newFilePrefix ") + prefix; });
        connect(changer, &SatelliteChanger::newSpectrumTitle, this,
                [this](const QString& title) { events << QStringLiteral("newSpectrumTitle ") + title; });
        // Written as the number behind the enum value, so the expected lists also fix the numbers
        // 0, 1 and 2.
        connect(changer, &SatelliteChanger::newSatellite, this, [this](SatelliteChanger::Satellites s) {
            events << QStringLiteral("newSatellite %1").arg(static_cast<int>(s));
        });
        connect(changer, &SatelliteChanger::newSDRConfiguration, this,
                [this](unsigned long base, long offset) {
                    events << QStringLiteral("newSDRConfiguration %1 %2").arg(base).arg(offset);
                });
    }
    QStringList events;
};

class TestSatelliteChanger : public QObject {
    Q_OBJECT

private slots:
    void unsetReadsAsKelp1() {
        SatelliteChanger changer;
        QCOMPARE(changer.satellite(), SatelliteChanger::Satellites::UNSET);
        // The number is fixed as well as the name. Although it is none of the three satellites,
        // the name falls back to KELP-1.
        QCOMPARE(static_cast<int>(SatelliteChanger::Satellites::UNSET), 322);
        QCOMPARE(changer.satelliteName(), QStringLiteral("KELP-1"));
    }

    void announcesEveryConsequenceInOrder_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        // In every row SDR base plus offset gives the announced frequency: here 437332500 + 12500
        // = 437345000, and for KELP-P 437162500 - 12500 = 437150000.
        QTest::newRow("KELP-1") << "changeToKELP1"
                                << "KELP-1"
                                << QStringList{"satelliteChanged",    "newBaseFrequency 437345000",
                                               "newFilePrefix kelp1", "newSpectrumTitle KELP-1",
                                               "newSatellite 0",      "newSDRConfiguration 437332500 12500"};
        QTest::newRow("KELP-P") << "changeToKELPP"
                                << "KELP-P"
                                << QStringList{"satelliteChanged",    "newBaseFrequency 437150000",
                                               "newFilePrefix kelpp", "newSpectrumTitle KELP-P",
                                               "newSatellite 1",      "newSDRConfiguration 437162500 -12500"};
        QTest::newRow("VEX-1") << "changeToVEX1"
                               << "VEX-1"
                               << QStringList{"satelliteChanged",   "newBaseFrequency 437175000",
                                              "newFilePrefix vex1", "newSpectrumTitle VEX-1",
                                              "newSatellite 2",     "newSDRConfiguration 437162500 12500"};
    }

    void announcesEveryConsequenceInOrder() {
        QFETCH(QString, method);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        // Recording starts before the first change. The call by name returns false when no such
        // invokable method exists, so a renamed one fails the test.
        SatelliteChanger changer;
        SignalRecorder recorder(&changer);
        // The interface calls these by name, so go through the meta-object.
        QVERIFY(QMetaObject::invokeMethod(&changer, method.toLatin1().constData()));
        QCOMPARE(recorder.events, expected);
        QCOMPARE(changer.satelliteName(), name);

        // Choosing the satellite that is already set must raise no signal at all.
        recorder.events.clear();
        QVERIFY(QMetaObject::invokeMethod(&changer, method.toLatin1().constData()));
        QVERIFY(recorder.events.isEmpty());
    }

    void switchingKelpPToVex1KeepsTheSdrBaseAndFlipsTheOffset() {
        SatelliteChanger changer;
        changer.changeToKELPP();
        // Attached after the first change, so it sees the second one alone.
        QSignalSpy sdr(&changer, &SatelliteChanger::newSDRConfiguration);
        changer.changeToVEX1();
        QCOMPARE(sdr.count(), 1);
        // KELP-P at 437150000 and VEX-1 at 437175000 lie 12500 below and above the same base, so
        // the base stays and the sign of the offset turns.
        QCOMPARE(sdr.at(0).at(0).value<unsigned long>(), 437162500UL);
        QCOMPARE(sdr.at(0).at(1).value<long>(), 12500L);
    }
};

QTEST_GUILESS_MAIN(TestSatelliteChanger)
#include "tst_satellitechanger.moc"
