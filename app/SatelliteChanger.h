#pragma once

#include <QObject>
#include <QString>

// Which satellite the station works, and every setting that follows from it:
// downlink frequency, file prefix, chart title and SDR tuning.
class SatelliteChanger : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString satelliteName READ satelliteName NOTIFY satelliteChanged)

public:
    enum class Satellites { KELP1 = 0, KELPP = 1, VEX1 = 2, UNSET = 322 };
    Q_ENUM(Satellites)

    explicit SatelliteChanger(QObject* parent = nullptr);

    Satellites satellite() const { return m_satellite; }
    QString satelliteName() const;

    Q_INVOKABLE void changeToKELP1();
    Q_INVOKABLE void changeToKELPP();
    Q_INVOKABLE void changeToVEX1();

signals:
    void satelliteChanged();
    void newBaseFrequency(unsigned long newFrequencyHz);
    void newFilePrefix(QString newPrefix);
    void newSatellite(SatelliteChanger::Satellites satellite);
    void newSpectrumTitle(QString satelliteName);
    void newSDRConfiguration(unsigned long baseFrequency, long baseOffset);

private:
    void changeTo(Satellites satellite);

    Satellites m_satellite = Satellites::UNSET;
};

Q_DECLARE_METATYPE(SatelliteChanger::Satellites)
