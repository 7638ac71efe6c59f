#include "frontends/IqChain.h"

#include <algorithm>

IqChain::IqChain() {
    init();
}

void IqChain::init() {
    m_mixer.init(inputRateHz);
    m_avg10.init(10);
    m_avgDec5.init(5);
    m_dcI = 0.0f;
    m_dcQ = 0.0f;
    m_dcSamples = 0.0f;
    fillCentringTables();
}

int IqChain::process(int sampleCount, const std::uint8_t* iq) {
    std::uint32_t sumI = 0;
    std::uint32_t sumQ = 0;
    for (int n = 0; n < sampleCount; ++n) {
        sumI += iq[2 * n];
        sumQ += iq[2 * n + 1];
        m_work[n] = {m_centredI[iq[2 * n]], m_centredQ[iq[2 * n + 1]]};
    }
    if (sampleCount > 0) {
        followDc(sampleCount, sumI, sumQ);
    }
    m_mixer.process(sampleCount, m_work.data(), m_work.data());
    m_avg10.process(sampleCount, m_work.data(), m_work.data());
    return m_avgDec5.process(sampleCount, m_work.data(), m_decimated.data());
}

// A first-order average of the chunk means, applied from the next chunk on.
// Until a time constant has passed since the start it is the plain mean of
// all chunks so far, so that a burst right after the start is freed of DC too.
void IqChain::followDc(int sampleCount, std::uint32_t sumI, std::uint32_t sumQ) {
    const float count = static_cast<float>(sampleCount);
    m_dcSamples = std::min(m_dcSamples + count, dcTimeConstantSamples);
    const float share = count / std::max(m_dcSamples, count);
    m_dcI += share * (static_cast<float>(sumI) / count - 127.5f - m_dcI);
    m_dcQ += share * (static_cast<float>(sumQ) / count - 127.5f - m_dcQ);
    fillCentringTables();
}

void IqChain::fillCentringTables() {
    for (int byte = 0; byte < 256; ++byte) {
        m_centredI[static_cast<std::size_t>(byte)] = static_cast<float>(byte) - 127.5f - m_dcI;
        m_centredQ[static_cast<std::size_t>(byte)] = static_cast<float>(byte) - 127.5f - m_dcQ;
    }
}
