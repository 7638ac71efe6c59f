#include "RecordingSource.h"

int RecordingSource::open(int index) {
    m_cancelled = false;
    return m_file.open(index);
}

int RecordingSource::readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) {
    const int result = m_file.readAsync(handler, bufferBytes);
    // A read that ends without error and without a stop has reached the end.
    if (result == 0 && !m_cancelled && m_ended)
        m_ended();
    return result;
}

void RecordingSource::cancelAsync() {
    m_cancelled = true;
    m_file.cancelAsync();
}
