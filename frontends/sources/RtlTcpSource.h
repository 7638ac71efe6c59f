#pragma once

#include "frontends/sources/RtlTcpProtocol.h"
#include "frontends/sources/SampleSource.h"

#include <QString>

#include <atomic>
#include <memory>

class QTcpSocket;

struct RtlTcpSourceSettings {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 1234;
    int connectTimeoutMs = 5000;
    // How long a read waits for data before it lets the front-end check
    // whether it should stop.
    int idleTimeoutMs = 500;
};

// A dongle on another machine behind the rtl-sdr tools' TCP server. Uses the
// socket's blocking calls: the SDR thread sits in readAsync like in the
// dongle's own read, and the socket lives and dies in that thread.
class RtlTcpSource : public SampleSource {
public:
    explicit RtlTcpSource(const RtlTcpSourceSettings& settings);
    ~RtlTcpSource() override;
    RtlTcpSource(const RtlTcpSource&) = delete;
    RtlTcpSource& operator=(const RtlTcpSource&) = delete;

    int deviceCount() const override { return 1; }
    std::string deviceName(int index) const override;

    int open(int index) override;
    bool isOpen() const override { return m_socket != nullptr; }
    int setCenterFrequency(std::uint32_t frequencyHz) override;
    int setSampleRate(std::uint32_t samplesPerSecond) override;
    int setTunerGainMode(bool manual) override;
    int setTunerGain(int gainTenthsDb) override;
    int setFrequencyCorrection(int ppm) override;
    int resetBuffer() override { return 0; }
    int readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) override;
    void cancelAsync() override { m_cancelled = true; }
    void close() override;

    const rtltcp::Header& header() const { return m_header; }

private:
    int send(rtltcp::Command command, std::uint32_t parameter);
    bool readExactly(char* data, qint64 length);

    RtlTcpSourceSettings m_settings;
    std::unique_ptr<QTcpSocket> m_socket;
    rtltcp::Header m_header;
    std::atomic<bool> m_cancelled{false};
};
