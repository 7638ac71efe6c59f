#include "frontends/IqChain.h"

IqChain::IqChain() {
    for (int byte = 0; byte < 256; ++byte) {
        m_centred[static_cast<std::size_t>(byte)] = static_cast<float>(byte) - 127.5f;
    }
    init();
}

void IqChain::init() {
    m_mixer.init(inputRateHz);
    m_avg10.init(10);
    m_avgDec5.init(5);
}

int IqChain::process(int sampleCount, const std::uint8_t* iq) {
    for (int n = 0; n < sampleCount; ++n) {
        m_work[n] = {m_centred[iq[2 * n]], m_centred[iq[2 * n + 1]]};
    }
    m_mixer.process(sampleCount, m_work.data(), m_work.data());
    m_avg10.process(sampleCount, m_work.data(), m_work.data());
    return m_avgDec5.process(sampleCount, m_work.data(), m_decimated.data());
}
