#pragma once

#include "obc-packet-helpers/SpectrumPacket.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class ChartWindow;

namespace QtCharts {
class QLineSeries;
}

// Turns the satellite's spectrum-analyser measurements into CSV files and
// charts saved as PNG images. A live measurement arrives as a run of spectrum
// packets of up to 224 points each, assembled here with the parts that were
// lost filled at the analyser's floor, and is shown in a window; a downloaded
// spectrum file is written and saved without a window.
class SpectrumReceiver : public QObject {
    Q_OBJECT

public:
    explicit SpectrumReceiver(const QString& folder, QObject* parent = nullptr);
    ~SpectrumReceiver() override;

public slots:
    void newSpectrumPacket(const k1obc::SpectrumPacket& spectrumPacket);
    // Reception stopped before the last part: the measurement ends with what it has.
    void timeOut();
    void changePrefix(const QString& prefix);
    // data is the downloaded file after its header, one byte per point.
    void newSpectrumFile(const QByteArray& data, uint32_t timestamp, uint16_t id, uint32_t startFrequency,
                         uint32_t stepSize, uint8_t rbw);
    void changeSatelliteName(const QString& satelliteName);

private:
    // What the analyser was asked to measure, and when.
    struct Measurement {
        uint32_t timestamp = 0;
        uint16_t id = 0;
        uint32_t startFrequencyHz = 0;
        uint32_t stepSizeHz = 0;
        uint8_t rbw = 0;
    };

    enum class Ending { Complete, Incomplete, Downloaded };

    static void appendPoints(QtCharts::QLineSeries& series, const Measurement& measurement,
                             const QByteArray& bytes, int count, uint32_t firstPoint);

    bool acceptsPart(const k1obc::SpectrumPacket& part);
    void takeOverHeader(const k1obc::SpectrumPacket& part);
    void finalise();
    void writeCsv(const Measurement& measurement, const QtCharts::QLineSeries& series, bool fromDownload);
    void drawChart(ChartWindow& window, const Measurement& measurement, QtCharts::QLineSeries* series,
                   Ending ending);

    QString m_folder;
    QString m_prefix;
    QString m_satelliteName;
    std::unique_ptr<ChartWindow> m_window;
    std::unique_ptr<QtCharts::QLineSeries> m_series;
    Measurement m_measurement;
    uint32_t m_nextPart = 0;
    bool m_receiving = false;
    bool m_first = true;
    bool m_finalised = false;
};
