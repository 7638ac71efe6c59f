#include "frontends/MagicDemodulator.h"

#include <QDebug>

#include <algorithm>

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
    for (int first = 0; first < count; first += blockSamples) {
        const int block = std::min(blockSamples, count - first);
        const int halfSymbols = m_avgDec.process(block, in + first, m_halfSymbols.data());
        for (int i = 0; i < halfSymbols; ++i) {
            halfSymbolStep(m_halfSymbols[i]);
        }
    }
}

void MagicDemodulator::symbolStep() {
    const SyncWordSearch::Phase found =
        m_syncSearch.step(m_history.at(m_history.newest - 1) > 0.0f, m_history.at(m_history.newest) > 0.0f);
    // Collectors started by the same sync word take the same bits until the
    // shorter ones end: the longest follows the timing, the others copy it.
    // Longest first, so the one that leads has stepped when the others come.
    // The busy collectors of a length come first, so that a symbol costs
    // only as much as the starts that are running.
    std::array<const SyncMachine*, collectorsPerLength> leaders{};
    std::array<bool, collectorsPerLength> leaderBytes{};
    int leaderCount = 0;
    bool ended = false;
    for (int i = m_lengthSet + candidateCount - 1; i >= m_lengthSet + m_firstLength; --i) {
        int& busy = m_busyCollectors[i];
        for (int c = 0; c < busy; ++c) {
            SyncMachine& machine = m_syncMachines[i][c];
            int leader = 0;
            while (leader < leaderCount && leaders[leader]->startIndex != machine.startIndex) {
                ++leader;
            }
            bool byteReady = false;
            if (leader < leaderCount) {
                byteReady = machine.follow(*leaders[leader], leaderBytes[leader], frameLengths[i]);
            } else {
                byteReady = machine.step(m_history, frameLengths[i]);
                if (leaderCount < collectorsPerLength) {
                    leaders[leaderCount] = &machine;
                    leaderBytes[leaderCount++] = byteReady;
                }
            }
            if (!byteReady) {
                continue;
            }
            std::vector<std::uint8_t>& frame = m_frames[i][c];
            frame.push_back(machine.byteShift);
            if (static_cast<int>(frame.size()) == frameLengths[i]) {
                emitFrame(frame);
                ended = true;
            }
        }
        // With every collector of this length busy, the frame is not collected at this length.
        if (found != SyncWordSearch::None && busy < collectorsPerLength) {
            m_syncMachines[i][busy++].start(m_history.newest + (found == SyncWordSearch::PhaseA ? 1 : 2));
        }
    }
    // Only now, with no leader left to read, may collectors change places.
    if (ended) {
        gatherBusyCollectors();
    }
}

void MagicDemodulator::gatherBusyCollectors() {
    for (std::size_t i = 0; i < m_syncMachines.size(); ++i) {
        int& busy = m_busyCollectors[i];
        for (int c = 0; c < busy;) {
            if (m_syncMachines[i][c].receiving()) {
                ++c;
                continue;
            }
            --busy;
            std::swap(m_syncMachines[i][c], m_syncMachines[i][busy]);
            std::swap(m_frames[i][c], m_frames[i][busy]);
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
        for (auto& frame : m_frames[i]) {
            frame.clear();
            frame.reserve(static_cast<std::size_t>(frameLengths[i]));
        }
    }
    const int samplesPerSymbol = m_dataRate != 0 ? m_samplingRate / m_dataRate : 0;
    m_avgDec.init(samplesPerSymbol / 2);
    m_prev = {};
    m_dcLevel = 0.0f;
    m_syncSearch = SyncWordSearch{};
    for (auto& machines : m_syncMachines) {
        machines.fill(SyncMachine{});
    }
    m_busyCollectors.fill(0);
}

void MagicDemodulator::newSatelliteSlot(SatelliteChanger::Satellites satellite) {
    reset();
    m_lengthSet = satellite == SatelliteChanger::Satellites::KELP1 ? candidateCount : 0;
}
