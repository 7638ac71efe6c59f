#pragma once

#include "frontends/audio/AudioBlock.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QIODevice>

class QAudioInput;

// The sound card as the interface sees it: opens the chosen audio input
// (44100 Hz, mono, signed 16-bit) in push mode and hands every block the
// input writes into it to the demodulator and to the waterfall. Lives in the
// GUI thread. The device index is the row of the input device list, which
// follows the order of the system's list. An input that fails once started
// is announced to the interface through the message relay.
class AudioSampler : public QIODevice {
    Q_OBJECT

public:
    explicit AudioSampler(QObject* parent = nullptr);
    ~AudioSampler() override;

    // False for an index outside the device list, a null device or one that
    // cannot capture the format; true, and nothing changes, when started.
    Q_INVOKABLE bool start(int deviceIndex);
    Q_INVOKABLE void stop();

    bool isStarted() const { return m_started; }

public slots:
    void audioInputStateChanged(QAudio::State state);

signals:
    // Emitted in this order for every block received while the input is active.
    void audioSamplesReadyFor1250(AudioBlock samples);
    void audioSamples(AudioBlock samples);

protected:
    // Write-only: nothing can be read back.
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    QAudioFormat m_format;
    QAudioDeviceInfo m_device;
    // A child of this device, replaced at each successful start.
    QAudioInput* m_input = nullptr;
    bool m_started = false;
    QAudio::State m_lastState = QAudio::IdleState;
};
