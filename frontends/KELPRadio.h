#pragma once

#include "tracking/station/Radio.h"

#include <QDateTime>
#include <QString>

class PacketDecoder;

// The makers' packet receiver on a serial port at 115200 baud. It is told
// the Doppler-corrected frequency, the data rate and packet length that the
// decoder expects, and whether its 5 V output (for a preamplifier) is on;
// it sends back each received packet as a text line with its signal
// strength, which goes to the decoder.
class KELPRadio : public Radio {
    Q_OBJECT

public:
    KELPRadio(PredicterController* predicter, PacketDecoder* decoder, QObject* parent = nullptr);

public slots:
    void dataFromSerialPortSlot(QString data);
    void newDataRateSlot(uint newDataRateBPS);
    void newPacketLengthSlot(uint newPacketLengthBytes);
    // Takes effect at the next start.
    void set5VOut(bool value);

signals:
    void dataReady(QDateTime timestamp, QString source, QString packetUpperHexString, int rssi);

protected:
    void setFrequency(long hz) override;
    void selectPortSettings(int baudRate) override;
    void initialize() override;
    void turnOff() override;
    void turnOn() override;

private:
    void sendDataRate();
    void sendPacketLength();

    uint dataRateBps_ = 1250;
    uint packetLengthBytes_ = 70;
    bool fiveVoltOut_ = false;
};
