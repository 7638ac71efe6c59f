/*
 * Holds the settings as plain public fields, each bound to a property of the same name.
 * SettingsProxy reaches nearly all of them by name, with the property strings listed in
 * SettingsTable, so a field renamed in one place still compiles but is no longer loaded or saved.
 * The properties have no NOTIFY signal, so a changed value is not announced from here.
 */
#pragma once

#include <QObject>
#include <QString>

// The station's settings as the interface reads and writes them: one
// property per stored key, named after the group's and the key's initials
// ("tsla" is Tracking/stationLat). The values start empty, 0 and false; the
// settings store fills them from disk.
class SettingsHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString sdn MEMBER sdn)
    Q_PROPERTY(qlonglong tsi MEMBER tsi)
    Q_PROPERTY(QString tsla MEMBER tsla)
    Q_PROPERTY(QString tslo MEMBER tslo)
    Q_PROPERTY(int tse MEMBER tse)
    Q_PROPERTY(QString sdroffs MEMBER sdroffs)
    Q_PROPERTY(int sdrppm MEMBER sdrppm)
    Q_PROPERTY(int sdrgain MEMBER sdrgain)
    Q_PROPERTY(bool sdradft MEMBER sdradft)
    Q_PROPERTY(QString racp MEMBER racp)
    Q_PROPERTY(int rabr MEMBER rabr)
    Q_PROPERTY(QString raoffs MEMBER raoffs)
    Q_PROPERTY(QString ram MEMBER ram)
    Q_PROPERTY(bool rasrto MEMBER rasrto)
    Q_PROPERTY(bool rakr5voso MEMBER rakr5voso)
    Q_PROPERTY(QString rocp MEMBER rocp)
    Q_PROPERTY(int robr MEMBER robr)
    Q_PROPERTY(QString rom MEMBER rom)
    Q_PROPERTY(bool rocde MEMBER rocde)
    Q_PROPERTY(int roazsp MEMBER roazsp)
    Q_PROPERTY(bool rosp MEMBER rosp)
    Q_PROPERTY(int ropaz MEMBER ropaz)
    Q_PROPERTY(int ropelev MEMBER ropelev)
    Q_PROPERTY(bool mnpae MEMBER mnpae)
    Q_PROPERTY(int mssoe MEMBER mssoe)
    Q_PROPERTY(int msatidx MEMBER msatidx)
    Q_PROPERTY(int msssdrs MEMBER msssdrs)
    Q_PROPERTY(QString uu MEMBER uu)
    Q_PROPERTY(QString up MEMBER up)
    Q_PROPERTY(bool usp MEMBER usp)
    Q_PROPERTY(bool ual MEMBER ual)
    Q_PROPERTY(int uauf MEMBER uauf)

public:
    explicit SettingsHolder(QObject* parent = nullptr);

    QString sdn;
    qlonglong tsi = 0;
    QString tsla;
    // West positive, as text in the locale's number format: "-19,04804" is 19.04804° east.
    QString tslo;
    int tse = 0;
    QString sdroffs;
    // In hundredths of a ppm: 150 stands for 1.5 ppm.
    int sdrppm = 0;
    int sdrgain = 0;
    bool sdradft = false;
    QString racp;
    int rabr = 0;
    QString raoffs;
    QString ram;
    bool rasrto = false;
    bool rakr5voso = false;
    QString rocp;
    int robr = 0;
    QString rom;
    bool rocde = false;
    int roazsp = 0;
    bool rosp = false;
    int ropaz = 0;
    int ropelev = 0;
    bool mnpae = false;
    // 0 Always, 1 Never, 2 Ask; loading puts 2 here when nothing is stored.
    int mssoe = 0;
    int msatidx = 0;
    int msssdrs = 0;
    QString uu;
    // Loaded after the rest of its group, because usp decides whether the keyring is asked.
    QString up;
    // Saving with this off deletes the password from the keyring.
    bool usp = false;
    bool ual = false;
    int uauf = 0;
};
