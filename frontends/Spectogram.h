#pragma once

#include "frontends/SpectogramRadioAnalyser.h"
#include "frontends/SpectogramSdrAnalyser.h"
#include "frontends/audio/AudioBlock.h"

#include <QImage>
#include <QQuickItem>
#include <QVector>

#include <complex>
#include <cstdint>

// Scrolling waterfall of the received band, for the operator to see the
// satellite's signal and its Doppler drift. Radio mode shows the sound card's
// audio (300 to 3050 Hz), SDR mode the SDR front-end's baseband (-1250 to
// +1250 Hz). Each line is one FFT drawn 4 rows tall at the top; two images of
// the item's size take turns, the older one continuing below the newer one.
class Spectogram : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool inRadioMode READ inRadioMode NOTIFY modeChanged)
    Q_PROPERTY(bool inSDRMode READ inSDRMode NOTIFY modeChanged)
    Q_PROPERTY(long minimumFrequency READ minimumFrequency NOTIFY minimumFrequencyChanged)
    Q_PROPERTY(long maximumFrequency READ maximumFrequency NOTIFY maximumFrequencyChanged)
    Q_PROPERTY(float sdrScaling READ sdrScaling WRITE setSdrScaling)

public:
    static constexpr int kRowsPerLine = 4;

    explicit Spectogram(QQuickItem* parent = nullptr);
    ~Spectogram() override;

    // Makes the item known to the interface as Spectogram in station.widgets 1.0.
    static void registerQmlType();

    bool isRunning() const { return m_running; }
    bool inRadioMode() const { return m_mode == Mode::Radio; }
    bool inSDRMode() const { return m_mode == Mode::Sdr; }
    long minimumFrequency() const { return m_minimumFrequencyHz; }
    long maximumFrequency() const { return m_maximumFrequencyHz; }
    float sdrScaling() const { return m_sdr.scaling(); }
    void setSdrScaling(float sdrScaling) { m_sdr.setScaling(sdrScaling); }

    const QVector<QRgb>& colourTable() const { return m_colours; }
    const QImage& currentImage() const { return m_current; }
    const QImage& previousImage() const { return m_previous; }
    // Image row above which the next line is drawn.
    int writePosition() const { return m_writePosition; }

    Q_INVOKABLE void switchToRadioMode();
    Q_INVOKABLE void switchToSDRMode();
    Q_INVOKABLE void startSpectogram();
    Q_INVOKABLE void stopSpectogram();

public slots:
    void realSamplesReceived(const AudioBlock& samples);
    void complexSampleReceived(std::complex<float> sample);

signals:
    void isRunningChanged();
    void modeChanged();
    void minimumFrequencyChanged();
    void maximumFrequencyChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    enum class Mode { Radio = 0, Sdr = 1, Unset = 2 };

    void setMode(Mode mode);
    void drawLine(const int* indices, int count);

    SpectogramRadioAnalyser m_radio;
    SpectogramSdrAnalyser m_sdr;
    int m_line[SpectogramSdrAnalyser::kColumns];
    QVector<QRgb> m_colours;
    QImage m_current;
    QImage m_previous;
    bool m_previousTextureStale = true;
    int m_writePosition;
    bool m_running = false;
    Mode m_mode = Mode::Unset;
    long m_minimumFrequencyHz = 0;
    long m_maximumFrequencyHz = 0;
};
