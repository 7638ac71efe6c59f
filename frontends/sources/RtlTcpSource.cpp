/*
 * Streams samples from a TCP server through blocking socket calls. Opening connects and takes in
 * the whole server header first, because the samples follow it on the same connection. The setters
 * then each write one command, and readAsync delivers data until the cancel flag is set. The
 * setters and the read need a successful open, as they use the socket it creates.
 */
#include "frontends/sources/RtlTcpSource.h"

#include <QTcpSocket>

#include <vector>

RtlTcpSource::RtlTcpSource(const RtlTcpSourceSettings& settings) : m_settings(settings) {}

RtlTcpSource::~RtlTcpSource() {
    close();
}

std::string RtlTcpSource::deviceName(int) const {
    return QStringLiteral("rtl_tcp %1:%2").arg(m_settings.host).arg(m_settings.port).toStdString();
}

int RtlTcpSource::open(int index) {
    // The server counts as a single device, so 0 is the only index.
    if (index != 0) {
        return -1;
    }
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(m_settings.host, m_settings.port);
    std::uint8_t headerBytes[rtltcp::headerBytes];
    if (!m_socket->waitForConnected(m_settings.connectTimeoutMs) ||
        !readExactly(reinterpret_cast<char*>(headerBytes), rtltcp::headerBytes)) {
        // Dropping the socket on failure makes isOpen report false again.
        close();
        return -1;
    }
    m_header = rtltcp::decodeHeader(headerBytes);
    if (!m_header.valid) {
        close();
        return -1;
    }
    return 0;
}

int RtlTcpSource::setCenterFrequency(std::uint32_t frequencyHz) {
    return send(rtltcp::Command::SetFrequency, frequencyHz);
}

int RtlTcpSource::setSampleRate(std::uint32_t samplesPerSecond) {
    return send(rtltcp::Command::SetSampleRate, samplesPerSecond);
}

int RtlTcpSource::setTunerGainMode(bool manual) {
    return send(rtltcp::Command::SetGainMode, manual ? 1 : 0);
}

int RtlTcpSource::setTunerGain(int gainTenthsDb) {
    return send(rtltcp::Command::SetGain, static_cast<std::uint32_t>(gainTenthsDb));
}

int RtlTcpSource::setFrequencyCorrection(int ppm) {
    // The cast keeps the two's complement bits: -5 ppm is sent as 0xFFFFFFFB.
    return send(rtltcp::Command::SetFrequencyCorrection, static_cast<std::uint32_t>(ppm));
}

int RtlTcpSource::readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) {
    // Clears the cancel that ended an earlier run, which would otherwise stop this one at once.
    m_cancelled = false;
    // Rounds an odd size down to whole I/Q pairs: 4097 becomes 4096.
    std::vector<std::uint8_t> buffer(bufferBytes & ~1u);
    // A byte of an I/Q pair whose partner has not arrived yet waits at the
    // front of the buffer, so that every delivery holds whole pairs.
    qint64 held = 0;
    while (!m_cancelled) {
        // Waits only when the socket holds no bytes, since waitForReadyRead waits for new data and
        // would ignore what is already buffered.
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(m_settings.idleTimeoutMs)) {
            if (m_socket->state() != QAbstractSocket::ConnectedState) {
                return -1;
            }
            // Nothing arrived: an empty delivery lets the front-end see a stop.
            handler(buffer.data(), 0);
            continue;
        }
        const qint64 read = m_socket->read(reinterpret_cast<char*>(buffer.data()) + held,
                                           static_cast<qint64>(buffer.size()) - held);
        if (read < 0) {
            return -1;
        }
        // If 5 bytes arrive with none held, 4 are delivered and the fifth moves to the front; the
        // next read then starts at offset 1. The move has to follow the handler call, because it
        // overwrites the first delivered byte.
        const qint64 total = held + read;
        const qint64 whole = total & ~qint64{1};
        handler(buffer.data(), static_cast<std::uint32_t>(whole));
        held = total - whole;
        if (held != 0) {
            buffer[0] = buffer[static_cast<std::size_t>(whole)];
        }
    }
    return 0;
}

void RtlTcpSource::close() {
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
}

int RtlTcpSource::send(rtltcp::Command command, std::uint32_t parameter) {
    const auto bytes = rtltcp::encodeCommand({command, parameter});
    const qint64 written = m_socket->write(reinterpret_cast<const char*>(bytes.data()), rtltcp::commandBytes);
    // Success means the bytes were written to the connection; no reply is read, so it does not
    // show that the server applied the command.
    if (written != rtltcp::commandBytes || !m_socket->waitForBytesWritten(m_settings.connectTimeoutMs)) {
        return -1;
    }
    return 0;
}

bool RtlTcpSource::readExactly(char* data, qint64 length) {
    qint64 done = 0;
    while (done < length) {
        // The timeout applies to each wait, not to the whole header.
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(m_settings.connectTimeoutMs)) {
            return false;
        }
        // Asks for no more than is missing, so samples right behind the header stay in the socket
        // for readAsync.
        const qint64 read = m_socket->read(data + done, length - done);
        if (read < 0) {
            return false;
        }
        done += read;
    }
    return true;
}
