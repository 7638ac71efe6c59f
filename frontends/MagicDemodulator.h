#pragma once

#include "app/SatelliteChanger.h"
#include "frontends/AvgDec.h"
#include "frontends/HalfSymbolHistory.h"
#include "frontends/SyncMachine.h"
#include "frontends/SyncWordSearch.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

// Non-coherent two-tone FSK receiver: sum-and-dump over half symbols,
// delay-and-multiply discriminator between neighbouring half symbols, slicer
// against a running average, and one frame collector per candidate length,
// hunting on both half-symbol phases and following the symbol timing.
// Each length has several collectors, so that starts that noise faked do
// not keep the frame that follows them from being collected. Noise fakes a
// start about once in 42,000 bits per phase: over the 5200 bits of the
// longest frame about 0.25 starts run on average, and with a Poisson count
// all six collectors are busy before about one frame in four million
// (three lost about one in a thousand).
//
// With the tones one bit rate apart, the two halves u1, u2 of a symbol turn
// by +-90 degrees against each other, and Im(u2 conj(u1)) is, up to a
// constant, the difference of the energies of the two tones over the symbol:
// the decision of a non-coherent matched-filter receiver. A longer filter
// ahead of the discriminator would mix neighbouring bits into it.
//
// The demodulator does not know which length the satellite sends: every
// candidate goes out and the decoder keeps the one that decodes.
class MagicDemodulator : public QObject {
    Q_OBJECT

public:
    static constexpr int candidateCount = 5;
    static constexpr int collectorsPerLength = 6;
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
    void symbolStep();
    // Moves the collectors that ended behind the busy ones.
    void gatherBusyCollectors();
    void emitFrame(std::vector<std::uint8_t>& frame);

    int m_lengthSet = 0;
    int m_samplingRate;
    int m_dataRate;
    QString m_source;
    int m_firstLength;
    std::array<std::array<std::vector<std::uint8_t>, collectorsPerLength>, 2 * candidateCount> m_frames;
    AvgDec m_avgDec;
    std::complex<float> m_prev;
    float m_dcLevel = 0.0f;
    SyncWordSearch m_syncSearch;
    std::array<std::array<SyncMachine, collectorsPerLength>, 2 * candidateCount> m_syncMachines;
    std::array<int, 2 * candidateCount> m_busyCollectors{};
    HalfSymbolHistory m_history;
    bool m_halfToggle = false;
    std::array<std::complex<float>, blockSamples + 1> m_halfSymbols;
};

// In the header so that the front-ends' sample loops can inline it.
inline void MagicDemodulator::processSample(std::complex<float> x) {
    std::complex<float> y;
    if (m_avgDec.push(x, y)) {
        halfSymbolStep(y);
    }
}

inline void MagicDemodulator::halfSymbolStep(std::complex<float> y) {
    // Im(y * conj(prev)) grows with the phase advance between two half
    // symbols: positive for the higher tone.
    const float disc = y.imag() * m_prev.real() - y.real() * m_prev.imag();
    m_prev = y;
    m_dcLevel = 0.984375f * m_dcLevel + 0.015625f * disc;
    m_history.push(disc - m_dcLevel);
    m_halfToggle = !m_halfToggle;
    if (!m_halfToggle) {
        symbolStep();
    }
}
