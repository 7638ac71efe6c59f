#include "frontends/audio/AudioSampler.h"

#include "app/MessageProxy.h"

#include <QAudioInput>
#include <QDebug>

#include <cstring>

AudioSampler::AudioSampler(QObject* parent) : QIODevice(parent) {}

AudioSampler::~AudioSampler() {
    // The input is stopped while this device can still take its last write.
    stop();
    delete m_input;
}

bool AudioSampler::start(int deviceIndex) {
    if (m_started) {
        return true;
    }
    m_format.setSampleRate(44100);
    m_format.setChannelCount(1);
    m_format.setSampleSize(16);
    m_format.setSampleType(QAudioFormat::SignedInt);
    m_format.setByteOrder(QAudioFormat::LittleEndian);
    m_format.setCodec(QStringLiteral("audio/pcm"));

    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    if (deviceIndex < 0 || deviceIndex >= devices.size()) {
        return false;
    }
    m_device = devices.at(deviceIndex);
    if (m_device.isNull()) {
        qDebug() << "Default audio device is null, maybe there isn't one on this computer?";
        return false;
    }
    if (!m_device.isFormatSupported(m_format)) {
        qWarning() << "QAudioInput: requested format not supported";
        return false;
    }

    m_lastState = QAudio::IdleState;
    delete m_input;
    m_input = new QAudioInput(m_device, m_format, this);
    connect(m_input, &QAudioInput::stateChanged, this, &AudioSampler::audioInputStateChanged);
    open(QIODevice::WriteOnly);
    // Started before the input is: an input that fails at once is reported
    // like one that fails later.
    m_started = true;
    m_input->start(this);
    return true;
}

void AudioSampler::stop() {
    if (!m_started) {
        return;
    }
    m_input->stop();
    close();
    m_started = false;
}

void AudioSampler::audioInputStateChanged(QAudio::State state) {
    m_lastState = state;
#ifndef Q_OS_WIN
    // Only Qt's Windows backend announces a failing input by the warnings
    // that the message handler relays; the others stop the input with an
    // error, which is relayed here.
    if (state == QAudio::StoppedState && m_started && m_input->error() != QAudio::NoError) {
        qWarning() << "Audio input stopped with error" << m_input->error();
        if (m_input->error() == QAudio::OpenError) {
            emit MessageProxy::instance().audioDeviceFailed();
        } else {
            emit MessageProxy::instance().audioDeviceDisconnected();
        }
    }
#endif
}

qint64 AudioSampler::readData(char*, qint64) {
    return 0;
}

qint64 AudioSampler::writeData(const char* data, qint64 len) {
    if (m_started && m_lastState == QAudio::ActiveState) {
        // One copy out of the input's buffer, shared by both consumers.
        AudioBlock samples(static_cast<int>(len / 2));
        std::memcpy(samples.data(), data, static_cast<std::size_t>(samples.size()) * 2);
        emit audioSamplesReadyFor1250(samples);
        emit audioSamples(samples);
    }
    return len;
}
