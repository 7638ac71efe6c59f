/*
 * Checks how settings pass between a SettingsHolder, the settings file and the password keyring by
 * way of a SettingsProxy. Constructing a proxy already loads the stored values into its holder;
 * saveSettings writes them back, and loadSettings reads them again and, unless told not to,
 * announces them by signals. Each case works in a new folder with the keyring entry removed. The
 * program has three ways to run: it first starts itself again inside a private keyring, runs the
 * tests there, and one test starts it once more as a child without a session bus.
 */
#include "app/PasswordKeyring.h"
#include "app/SettingsHolder.h"
#include "app/SettingsProxy.h"
#include "tst_settingsproxy/PrivateKeyring.h"

#include <QLocale>
#include <QMetaMethod>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Shared by main, which looks for it, and by the test that starts the child process.
const char* const kSaveWithoutKeyringOption = "--save-without-keyring";

// Every message the program raises while it lives, for checking what was
// logged and what was not.
class MessageCapture {
public:
    MessageCapture() {
        // Qt takes a plain function as handler, so the static pointer leads it back to the object.
        // There can be just one capture at a time.
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture() {
        // The old handler returns before the pointer is cleared, so no message meets a null
        // s_current.
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Follows the numeric order of QtMsgType, in which Info comes last with the value 4.
        static const char* const kLevels[] = {"Debug", "Warning", "Critical", "Fatal", "Info"};
        s_current->lines << QString::fromLatin1(kLevels[type]) + ": " + message;
    }
    static inline MessageCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

void pointSettingsAt(const QString& folder) {
    // Both formats and both scopes are moved, because QSettings falls back to the system scope for
    // keys the user scope lacks. It affects only QSettings objects made afterwards.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder + "/user");
        QSettings::setPath(format, QSettings::SystemScope, folder + "/system");
    }
}

QString settingsFileText() {
    // Takes the file name from the organization and application names set in main. The raw text is
    // returned, so a test can prove that something is not in the file under any key.
    QSettings settings;
    QFile file(settings.fileName());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

PasswordKeyring keyring() {
    // Uses the application name, as the proxy's own entry does, so the tests see the password that
    // the proxy stored.
    return PasswordKeyring(QCoreApplication::applicationName());
}

// Run as a program with no session bus: save a password with "Store" on,
// load again and print the loaded password.
int saveWithoutKeyring(const QString& folder) {
    // The child is a separate process, so the paths set in the parent do not hold here.
    pointSettingsAt(folder);
    SettingsHolder holder;
    SettingsProxy proxy(&holder);
    // Set after the proxy is built, whose initial load would otherwise replace them.
    holder.up = QStringLiteral("s3cret-no-bus");
    holder.usp = true;
    proxy.saveSettings();
    proxy.loadSettings(false);
    // Printed to standard output, which the parent compares exactly; the warnings go to standard
    // error.
    std::printf("loaded password: %s\n", qPrintable(holder.up));
    return 0;
}

} // namespace

class TestSettingsProxy : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        pointSettingsAt(m_dir->path());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The keyring outlives a case, and a password left there would turn up in the next one.
        // Removing must succeed even when nothing is stored.
        QVERIFY(keyring().remove());
    }

    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Under a decimal-comma locale, so the coordinates read exactly as stored.
    void firstRunYieldsTheDefaultsSilently_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        // The keys are property names of the holder. The types count too: tsi has to be a 64-bit
        // number and tse a plain int.
        const QList<QPair<const char*, QVariant>> defaults = {
            {"sdn", QString()},
            {"tsi", qlonglong(80001)},
            {"tsla", QStringLiteral("47,48675")},
            {"tslo", QStringLiteral("-19,04804")},
            {"tse", 275},
            {"sdroffs", QStringLiteral("0,0,0")},
            {"sdrppm", 0},
            {"sdrgain", 0},
            {"sdradft", false},
            {"racp", QStringLiteral("/dev/ttyUSB0")},
            {"rabr", 4800},
            {"raoffs", QStringLiteral("0,0,0")},
            {"ram", QStringLiteral("FT-817")},
            {"rasrto", false},
            {"rakr5voso", false},
            {"rocp", QStringLiteral("/dev/ttyUSB0")},
            {"robr", 4800},
            {"rom", QStringLiteral("G5500")},
            {"rocde", false},
            {"roazsp", 0},
            {"rosp", false},
            {"ropaz", 0},
            {"ropelev", 90},
            {"mnpae", false},
            {"mssoe", 2},
            {"msatidx", 1},
            {"msssdrs", 100},
            {"uu", QStringLiteral("username")},
            {"up", QStringLiteral("password")},
            {"usp", false},
            {"ual", false},
            {"uauf", 5},
        };
        for (const auto& [property, value] : defaults) {
            QTest::newRow(property) << QByteArray(property) << value;
        }
    }

    void firstRunYieldsTheDefaultsSilently() {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        SettingsHolder holder;
        // Installed before the proxy is built, because its constructor already loads and must stay
        // silent on a first run.
        MessageCapture messages;
        SettingsProxy proxy(&holder);
        QSignalSpy tracking(&proxy, &SettingsProxy::loadTrackingSettings);
        // With false the values are loaded but not announced, which the empty spy confirms.
        QVERIFY(proxy.loadSettings(false));
        QCOMPARE(messages.lines, QStringList());
        QCOMPARE(tracking.count(), 0);
        const QVariant value = holder.property(property.constData());
        // Compared separately, since two variants holding different number types can still be
        // equal.
        QCOMPARE(value.userType(), expected.userType());
        QCOMPARE(value, expected);
    }

    void everyKeySurvivesASaveAndALoad() {
        SettingsHolder saved;
        // tsi is 4294967301, which is 2^32 + 5 and would come back as 5 if cut to 32 bits. The
        // commas, quotes and accented letters test the text encoding.
        const QVariantMap values = {
            {"sdn", "USB Audio CODEC"},
            {"tsi", qlonglong(4294967301)},
            {"tsla", "-33,8688"},
            {"tslo", "151,2093"},
            {"tse", -12},
            {"sdroffs", "120,-340,0"},
            {"sdrppm", 1234},
            {"sdrgain", 38},
            {"sdradft", true},
            {"racp", "COM 6"},
            {"rabr", 38400},
            {"raoffs", "-5,0,15"},
            {"ram", "IC-9700"},
            {"rasrto", true},
            {"rakr5voso", true},
            {"rocp", "/dev/ttyACM1"},
            {"robr", 9600},
            {"rom", "G5500"},
            {"rocde", true},
            {"roazsp", 180},
            {"rosp", true},
            {"ropaz", 270},
            {"ropelev", 45},
            {"mnpae", true},
            {"mssoe", 0},
            {"msatidx", 2},
            {"msssdrs", 37},
            {"uu", "ha5kelp"},
            {"up", "pässwörd, with \"quotes\""},
            {"usp", true},
            {"ual", true},
            {"uauf", 50},
        };
        {
            // Built before the values are set, because the constructor loads the defaults into the
            // holder and would overwrite them.
            SettingsProxy proxy(&saved);
            for (auto it = values.begin(); it != values.end(); ++it) {
                // setProperty returns false for a name the holder does not declare, so a misspelt
                // key fails here.
                QVERIFY(saved.setProperty(it.key().toLatin1().constData(), it.value()));
            }
            MessageCapture messages;
            QVERIFY(proxy.saveSettings());
            // The whole list is compared: one line for each group, then the closing one, and no
            // warning in between.
            QCOMPARE(
                messages.lines,
                QStringList(
                    {"Info: Successfully saved Soundcard settings",
                     "Info: Successfully saved Tracking settings", "Info: Successfully saved SDR settings",
                     "Info: Successfully saved Radio settings", "Info: Successfully saved Rotator settings",
                     "Info: Successfully saved Misc settings", "Info: Successfully saved Upload settings",
                     "Info: Successfully saved every setting"}));
        }
        QVERIFY(!settingsFileText().contains("pässwörd"));
        // The key must be absent as well. The comparison minds case, so storePassword does not
        // match.
        QVERIFY(!settingsFileText().contains("password"));

        SettingsHolder loaded;
        // No loadSettings call is needed: construction fills the holder.
        SettingsProxy proxy(&loaded);
        for (auto it = values.begin(); it != values.end(); ++it) {
            QCOMPARE(loaded.property(it.key().toLatin1().constData()).toString(), it.value().toString());
        }
    }

    // The interface fills its controls from these, by parameter name.
    void aLoadAnnouncesEveryGroupWithTheValuesJustRead() {
        SettingsHolder holder;
        SettingsProxy proxy(&holder);
        holder.tsla = QStringLiteral("1,5");
        holder.rocp = QStringLiteral("/dev/ttyUSB3");
        holder.uu = QStringLiteral("someone");
        proxy.saveSettings();
        // Emptied after the save, so the announced values can only come from the store and not
        // from what the holder still had.
        holder.rocp = holder.uu = QString();

        struct Announcement {
            QByteArray signature;
            QByteArray parameterNames;
            QVariantList values;
        };
        // indexOfSignal needs the normalized signature, without const, references or spaces. The
        // parameter names are joined by bare commas for the comparison below. Values not set above
        // are the defaults.
        const QList<Announcement> expected = {
            {"loadSoundcardSettings(QString)", "deviceName", {""}},
            {"loadTrackingSettings(qlonglong,QString,QString,int)",
             "satelliteId,stationLat,stationLong,stationElev",
             {qlonglong(80001), "1,5", "-19,04804", 275}},
            {"loadSDRSettings(QString,int,int,bool)", "offsets,PPM,gain,autoDFTrack", {"0,0,0", 0, 0, false}},
            {"loadRadioSettings(QString,int,QString,QString,bool,bool)",
             "COMPort,baudRate,offsets,model,shouldRadioTurnOn,kelpRadio5VOutSwitchOn",
             {"/dev/ttyUSB0", 4800, "0,0,0", "FT-817", false, false}},
            {"loadRotatorSettings(QString,int,QString,bool,int,bool,int,int)",
             "COMPort,baudRate,model,canDo180Elev,azStopPoint,shouldPark,parkingAz,parkingElev",
             {"/dev/ttyUSB3", 4800, "G5500", false, 0, false, 0, 90}},
            {"loadMiscSettings(bool,int,int,int)",
             "newPacketsAtEnd,saveSettingsOnExit,satelliteIndex,spectogramSDRSensitivity",
             {false, 2, 1, 100}},
            {"loadUploadSettings(QString,QString,bool,bool,int)",
             "username,password,storePassword,autoLogin,automaticUploadFrequency",
             {"someone", "password", false, false, 5}},
        };
        // Held by pointer because a QSignalSpy, being a QObject, can be neither copied nor moved.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const Announcement& announcement : expected) {
            const int index = proxy.metaObject()->indexOfSignal(announcement.signature.constData());
            QVERIFY2(index >= 0, announcement.signature.constData());
            const QMetaMethod method = proxy.metaObject()->method(index);
            QCOMPARE(method.parameterNames().join(','), announcement.parameterNames);
            spies.push_back(std::make_unique<QSignalSpy>(&proxy, method));
        }
        MessageCapture messages;
        // Without an argument the load announces its values, unlike the calls with false
        // elsewhere.
        QVERIFY(proxy.loadSettings());
        for (size_t i = 0; i < spies.size(); ++i) {
            QCOMPARE(spies[i]->count(), 1);
            // A spy keeps the arguments of each emission as a list, so one comparison covers the
            // whole group.
            QCOMPARE(spies[i]->first(), expected[int(i)].values);
        }
        QCOMPARE(messages.lines,
                 QStringList({"Info: Emitted Soundcard settings", "Info: Emitted Tracking settings",
                              "Info: Emitted SDR settings", "Info: Emitted Radio settings",
                              "Info: Emitted Rotator settings", "Info: Emitted Misc settings",
                              "Info: Emitted Upload settings"}));
    }

    void storeOnKeepsThePasswordInTheKeyringOnlyAndStoreOffDeletesIt() {
        SettingsHolder holder;
        SettingsProxy proxy(&holder);
        holder.up = QStringLiteral("first secret");
        holder.usp = true;
        proxy.saveSettings();
        QCOMPARE(keyring().read(), std::optional<QString>(QStringLiteral("first secret")));
        QVERIFY(!settingsFileText().contains("secret"));
        // Cleared first, so the password after the load must have come from the keyring.
        holder.up.clear();
        proxy.loadSettings(false);
        QCOMPARE(holder.up, QStringLiteral("first secret"));

        // Saving with the switch off removes the entry stored above, and the next load falls back
        // to the default text password.
        holder.usp = false;
        proxy.saveSettings();
        QCOMPARE(keyring().read(), std::nullopt);
        QVERIFY(!settingsFileText().contains("secret"));
        proxy.loadSettings(false);
        QCOMPARE(holder.up, QStringLiteral("password"));
    }

    // An earlier version kept the password in the file in clear.
    void aPasswordLeftInTheFileIsReadOnceAndRemovedAtTheNextSave_data() {
        QTest::addColumn<bool>("store");
        QTest::newRow("store off") << false;
        QTest::newRow("store on") << true;
    }

    void aPasswordLeftInTheFileIsReadOnceAndRemovedAtTheNextSave() {
        QFETCH(bool, store);
        {
            // The block ends the life of this object, and its destructor writes the values out
            // before the proxy reads them.
            QSettings settings;
            settings.setValue("Upload/password", "old secret");
            settings.setValue("Upload/storePassword", store);
        }
        SettingsHolder holder;
        SettingsProxy proxy(&holder);
        // The password in the file is taken over whether the switch is on or off.
        QCOMPARE(holder.up, QStringLiteral("old secret"));
        proxy.saveSettings();
        QVERIFY(!settingsFileText().contains("secret"));
        proxy.loadSettings(false);
        // With the switch on, the save has moved the password into the keyring, where the load
        // finds it. With it off the password is gone from both places, and the default returns.
        QCOMPARE(holder.up, store ? QStringLiteral("old secret") : QStringLiteral("password"));
        QCOMPARE(keyring().read().has_value(), store);
    }

    void withoutAKeyringTheSaveWarnsAndStoresNothing() {
        // A child process is used because the bus address belongs to the environment of a whole
        // process; this one keeps its own connection.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Names a socket that does not exist in the case's folder, so connecting fails.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dir->filePath("no-bus"));
        child.setProcessEnvironment(environment);
        // Starts this same program with the option and the case's folder, so the child's settings
        // file can be read here afterwards.
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kSaveWithoutKeyringOption), m_dir->path()});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(errors.contains("The password was not stored: the keyring did not take it ("),
                 qPrintable(errors));
        // The child gets the default back and not s3cret-no-bus, so the password was kept nowhere.
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
                 QStringLiteral("loaded password: password\n"));
        QVERIFY(!settingsFileText().contains("s3cret"));
        // The failed store does not turn the switch off: it is saved as the user set it.
        QVERIFY(settingsFileText().contains("storePassword=true"));
    }

    // A file written under any locale, or the defaults with their decimal
    // comma, gives the same degrees in the locale's own format.
    void coordinatesReadTheSameInEveryLocale_data() {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        for (const auto language : {QLocale::English, QLocale::German}) {
            const QString comma = language == QLocale::English ? "." : ",";
            const QByteArray name = QLocale(language).name().toLatin1();
            // A null string means that nothing is written to the file, so the default is loaded,
            // shown with the locale's own decimal sign.
            QTest::newRow(name + ", absent") << language << QString() << "47" + comma + "48675";
            QTest::newRow(name + ", comma") << language << "-33,8688"
                                            << "-33" + comma + "8688";
            QTest::newRow(name + ", point") << language << "-33.8688"
                                            << "-33" + comma + "8688";
            QTest::newRow(name + ", whole") << language << "12"
                                            << "12";
            // Text that is no number passes through unchanged in both directions.
            QTest::newRow(name + ", no number") << language << "north"
                                                << "north";
        }
    }

    void coordinatesReadTheSameInEveryLocale() {
        QFETCH(QLocale::Language, language);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        // Set before the proxy is built, since its initial load already formats the coordinates.
        QLocale::setDefault(QLocale(language));
        if (!stored.isNull()) {
            QSettings().setValue("Tracking/stationLat", stored);
        }
        SettingsHolder holder;
        SettingsProxy proxy(&holder);
        QCOMPARE(holder.tsla, loaded);
        // Gives the decimal point form in either locale: under German -33,8688 becomes -33.8688,
        // and the save below must write it with the comma again.
        const QString number = QString(holder.tsla).replace(',', '.');
        if (stored.isNull()) {
            QCOMPARE(QLocale().toDouble(holder.tsla), 47.48675);
        }
        // Saved in the locale's format, whatever the interface handed over.
        holder.tsla = number;
        proxy.saveSettings();
        QCOMPARE(QSettings().value("Tracking/stationLat").toString(), loaded);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

int main(int argc, char** argv) {
    // The first start only hands over to the private keyring and returns the exit code of that
    // run. Nothing else has been set up by then.
    if (!PrivateKeyring::isInside()) {
        return PrivateKeyring::runInside(argc, argv);
    }
    QCoreApplication application(argc, argv);
    // Both names must be set before the first QSettings or keyring call, which derive the file and
    // the entry from them. The child passes here too and so reaches the same file.
    QCoreApplication::setOrganizationName(QStringLiteral("KELP-1 Team"));
    QCoreApplication::setApplicationName(QStringLiteral("TIDEWATCH"));
    // Tested before qExec, which would take the option for one of its own arguments.
    if (argc == 3 && qstrcmp(argv[1], kSaveWithoutKeyringOption) == 0) {
        return saveWithoutKeyring(QString::fromLocal8Bit(argv[2]));
    }
    TestSettingsProxy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsproxy.moc"
