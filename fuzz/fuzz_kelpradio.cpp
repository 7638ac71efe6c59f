// The serial packet receiver over any bytes its port delivers: the port's
// line assembly hands each line to the receiver, which splits packet lines
// into the packet and its RSSI. Input: the size of one read (1 to 256
// bytes), then the bytes.
#include "decoding/PacketDecoder.h"
#include "frontends/KELPRadio.h"
#include "tracking/PredicterController.h"
#include "tracking/station/CommandPort.h"

#include "fuzz/FuzzEnvironment.h"

#include <algorithm>

namespace {

// A port that only receives: bytes go in as the serial port's reads would.
class ReceivingPort : public CommandPort {
public:
    ReceivingPort() : CommandPort(0) {}
    void deliver(const QByteArray& bytes) { receive(bytes); }
    void changePortSettings(QString, SerialPortSettings) override {}
    void closePort() override {}

protected:
    bool isOpen() const override { return false; }
    QSerialPort::SerialPortError writeCommand(const QByteArray&) override { return QSerialPort::NoError; }
};

// Made once: the predicter runs a thread, and the radio needs it and a
// decoder to be built; the decoder is cut off, as it has a target of its own.
KELPRadio& radio() {
    static KELPRadio* radio = [] {
        auto* predicter = new PredicterController(FuzzEnvironment::scratchFolder(), 0);
        auto* decoder = new PacketDecoder(FuzzEnvironment::scratchFolder(), QStringLiteral("packets.txt"),
                                          FuzzEnvironment::scratchFolder(), nullptr);
        auto* made = new KELPRadio(predicter, decoder);
        QObject::disconnect(made, &KELPRadio::dataReady, decoder, nullptr);
        return made;
    }();
    return *radio;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    if (size < 1)
        return 0;
    const int readBytes = data[0] + 1;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), int(size - 1));
    ReceivingPort port;
    QObject::connect(&port, &CommandPort::dataRead, &radio(), &KELPRadio::dataFromSerialPortSlot);
    for (int start = 0; start < bytes.size(); start += readBytes)
        port.deliver(bytes.mid(start, std::min(readBytes, bytes.size() - start)));
    return 0;
}
