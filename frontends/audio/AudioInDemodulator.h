#pragma once

#include "app/SatelliteChanger.h"
#include "frontends/Cnco.h"
#include "frontends/MagicDemodulator.h"
#include "frontends/audio/AudioBlock.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <complex>
#include <vector>

// The 1250 bit/s demodulator of the sound card. Collects one second of
// audio, brings it from 44100 to 42500 samples/s (34 samples per symbol),
// mixes the FSK centre at 1500 Hz down to 0 Hz and feeds the FSK receiver.
// Frames are therefore reported in bursts, up to a second after they ended.
class AudioInDemodulator : public QObject {
    Q_OBJECT

public:
    static constexpr int inputRateHz = 44100;
    static constexpr int demodulatorRateHz = 42500;
    static constexpr int centreHz = 1500;
    static constexpr int dataRateBps = 1250;

    explicit AudioInDemodulator(QObject* parent = nullptr);

    // Where input sample i (0..44099) of a second lands in the resampled
    // second: round(i * 42500 / 44100), the quotient in single precision,
    // halves away from zero. Neighbouring inputs land on the same or the
    // next index, so every resampled index is written; of two inputs on one
    // index the later wins.
    static int resampledIndex(int inputIndex);

public slots:
    void demodulateSlot(const AudioBlock& samples);
    // Every candidate length is collected anyway: an announced packet length
    // changes nothing here.
    void changeSettingsSlot(long new_packet_length);
    void resetDemodulatorSlot();

signals:
    void dataReady(QDateTime timestamp, QString source, QString packetUpperHexString);
    void newSatellite(SatelliteChanger::Satellites satellite);

private:
    void demodulateSecond();

    std::vector<std::complex<float>> m_input;
    std::vector<std::complex<float>> m_resampled;
    int m_fill = 0;
    Cnco m_mixer;
    // A child, so that it moves to the demodulator thread with its owner.
    MagicDemodulator m_demodulator;
};
