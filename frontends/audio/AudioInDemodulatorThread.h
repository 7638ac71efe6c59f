#pragma once

#include "frontends/audio/AudioBlock.h"

#include <QThread>

class AudioInDemodulator;
class PacketDecoder;

// Runs the sound card's demodulator in a thread of its own and relays the
// audio into it. Lives in the GUI thread; the owner starts it. The
// demodulator's frames go to the packet decoder, whose resets and satellite
// announcements reach the demodulator between blocks.
class AudioInDemodulatorThread : public QThread {
    Q_OBJECT

public:
    explicit AudioInDemodulatorThread(PacketDecoder* decoder, QObject* parent = nullptr);
    ~AudioInDemodulatorThread() override;

public slots:
    void demodulate(const AudioBlock& samples);
    void changeSettings(uint new_packet_length);

signals:
    void demodulateSignal(AudioBlock samples);
    void changeSettingsSignal(long newPacketsize);

private:
    AudioInDemodulator* m_demodulator;
};
