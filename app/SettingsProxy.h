#pragma once

#include "app/PasswordKeyring.h"

#include <QObject>
#include <QSettings>
#include <QString>

struct SettingsGroup;
class SettingsHolder;
struct SettingsKey;

// Carries the settings between the holder the interface edits and the
// settings store of the organisation and application set at start-up. The
// upload password goes to the desktop's keyring, never to the settings file.
class SettingsProxy : public QObject {
    Q_OBJECT

public:
    // Loads the stored settings into the holder at once, without announcing them.
    explicit SettingsProxy(SettingsHolder* holder, QObject* parent = nullptr);

    Q_INVOKABLE bool saveSettings();
    Q_INVOKABLE bool loadSettings(bool emits);
    Q_INVOKABLE bool loadSettings();

signals:
    void loadSoundcardSettings(QString deviceName);
    void loadTrackingSettings(qlonglong satelliteId, QString stationLat, QString stationLong,
                              int stationElev);
    void loadSDRSettings(QString offsets, int PPM, int gain, bool autoDFTrack);
    void loadRadioSettings(QString COMPort, int baudRate, QString offsets, QString model,
                           bool shouldRadioTurnOn, bool kelpRadio5VOutSwitchOn);
    void loadRotatorSettings(QString COMPort, int baudRate, QString model, bool canDo180Elev, int azStopPoint,
                             bool shouldPark, int parkingAz, int parkingElev);
    void loadMiscSettings(bool newPacketsAtEnd, int saveSettingsOnExit, int satelliteIndex,
                          int spectogramSDRSensitivity);
    void loadUploadSettings(QString username, QString password, bool storePassword, bool autoLogin,
                            int automaticUploadFrequency);

private:
    void savePassword(const QString& password, bool store);
    QVariant loadPassword(const SettingsKey& key);
    void announce(const SettingsGroup& group);

    QSettings m_settings;
    SettingsHolder* m_holder;
    PasswordKeyring m_keyring;
};
