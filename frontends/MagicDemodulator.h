#pragma once

#include "app/SatelliteChanger.h"
#include "frontends/Avg.h"
#include "frontends/AvgDec.h"
#include "frontends/SyncMachine.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

// Non-coherent two-tone FSK receiver: boxcar matched filter over one symbol,
// sum-and-dump to two samples per symbol, delay-and-multiply discriminator,
// slicer against a running average, and one frame collector per candidate
// length on both half-symbol phases. The demodulator does not know which
// length the satellite sends: every candidate goes out and the decoder keeps
// the one that decodes.
class MagicDemodulator : public QObject {
    Q_OBJECT

public:
    static constexpr int candidateCount = 5;
    // Bare coded frame lengths, then the same with the 4 + 4 framing bytes
    // that KELP-1 puts around every frame but the sync packet.
    static constexpr std::array<int, 2 * candidateCount> frameLengths = {70, 260, 333, 514, 650,
                                                                         70, 268, 341, 522, 658};

    MagicDemodulator(int samplingRate, int dataRate, const QString& source, QObject* parent = nullptr);

    void processSample(std::complex<float> x);
    // The same as processSample over a block, each filter running over a
    // stretch of samples at a time.
    void process(int count, const std::complex<float>* in);

public slots:
    void reset();
    void newSatelliteSlot(SatelliteChanger::Satellites satellite);

signals:
    void dataReady(QDateTime timestamp, QString source, QString packetUpperHexString);

private:
    // Samples per pass of the block path through the two filters.
    static constexpr int blockSamples = 256;

    void halfSymbolStep(std::complex<float> y);
    void symbolStep(bool bitA, bool bitB);
    void emitFrame(std::vector<std::uint8_t>& frame);

    int m_lengthSet = 0;
    int m_samplingRate;
    int m_dataRate;
    QString m_source;
    int m_firstLength;
    std::array<std::vector<std::uint8_t>, 2 * candidateCount> m_frames;
    Avg m_avg;
    AvgDec m_avgDec;
    std::complex<float> m_prev;
    float m_dcLevel = 0.0f;
    std::array<SyncMachine, 2 * candidateCount> m_syncMachines;
    float m_discA = 0.0f;
    float m_levelA = 0.0f;
    float m_discB = 0.0f;
    float m_levelB = 0.0f;
    bool m_halfToggle = false;
    std::array<std::complex<float>, blockSamples> m_filtered;
    std::array<std::complex<float>, blockSamples + 1> m_halfSymbols;
};

// In the header so that the front-ends' sample loops can inline it.
inline void MagicDemodulator::processSample(std::complex<float> x) {
    std::complex<float> y;
    if (m_avgDec.push(m_avg.push(x), y)) {
        halfSymbolStep(y);
    }
}

inline void MagicDemodulator::halfSymbolStep(std::complex<float> y) {
    // Im(y * conj(prev)) grows with the phase advance between two half
    // symbols: positive for the higher tone.
    const float disc = y.imag() * m_prev.real() - y.real() * m_prev.imag();
    m_prev = y;
    m_dcLevel = 0.984375f * m_dcLevel + 0.015625f * disc;
    if (!m_halfToggle) {
        m_discA = disc;
        m_levelA = m_dcLevel;
        m_halfToggle = true;
        return;
    }
    m_discB = disc;
    m_levelB = m_dcLevel;
    m_halfToggle = false;
    symbolStep(m_discA > m_levelA, m_discB > m_levelB);
}
