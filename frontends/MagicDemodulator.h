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
    void process(int count, const std::complex<float>* in);

public slots:
    void reset();
    void newSatelliteSlot(SatelliteChanger::Satellites satellite);

signals:
    void dataReady(QDateTime timestamp, QString source, QString packetUpperHexString);

private:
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
};
