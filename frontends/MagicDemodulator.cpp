#include "frontends/MagicDemodulator.h"

#include <QDebug>

MagicDemodulator::MagicDemodulator(int samplingRate, int dataRate, const QString& source, QObject* parent)
    : QObject(parent), m_samplingRate(samplingRate), m_dataRate(dataRate), m_source(source),
      m_firstLength(dataRate == 1250 ? 0 : 1) {
    if (dataRate == 0 || samplingRate % dataRate != 0) {
        qCritical().nospace() << "Invalid sampling_rate and datarate pair: " << samplingRate << " - "
                              << dataRate;
    }
    reset();
}

void MagicDemodulator::process(int count, const std::complex<float>* in) {
    for (int n = 0; n < count; ++n) {
        processSample(in[n]);
    }
}

void MagicDemodulator::processSample(std::complex<float> x) {
    std::complex<float> y;
    if (!m_avgDec.push(m_avg.push(x), y)) {
        return;
    }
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

void MagicDemodulator::symbolStep(bool bitA, bool bitB) {
    for (int i = m_lengthSet + m_firstLength; i < m_lengthSet + candidateCount; ++i) {
        SyncMachine& machine = m_syncMachines[i];
        if (!machine.step(bitA, bitB, frameLengths[i])) {
            continue;
        }
        std::vector<std::uint8_t>& frame = m_frames[i];
        frame.push_back(machine.byteShift);
        if (static_cast<int>(frame.size()) == frameLengths[i]) {
            emitFrame(frame);
        }
    }
}

void MagicDemodulator::emitFrame(std::vector<std::uint8_t>& frame) {
    const QDateTime timestamp = QDateTime::currentDateTimeUtc();
    const QByteArray bytes(reinterpret_cast<const char*>(frame.data()), static_cast<int>(frame.size()));
    const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
    frame.clear();
    emit dataReady(timestamp, m_source, hex);
}

void MagicDemodulator::reset() {
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        m_frames[i].clear();
        m_frames[i].reserve(static_cast<std::size_t>(frameLengths[i]));
    }
    const int samplesPerSymbol = m_dataRate != 0 ? m_samplingRate / m_dataRate : 0;
    m_avg.init(samplesPerSymbol);
    m_avgDec.init(samplesPerSymbol / 2);
    m_prev = {};
    m_dcLevel = 0.0f;
    m_syncMachines.fill(SyncMachine{});
}

void MagicDemodulator::newSatelliteSlot(SatelliteChanger::Satellites satellite) {
    reset();
    m_lengthSet = satellite == SatelliteChanger::Satellites::KELP1 ? candidateCount : 0;
}
