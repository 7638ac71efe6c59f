#pragma once

#include "DecodeOptions.h"
#include "PacketPrinter.h"

#include "app/SatelliteChanger.h"
#include "decoding/PacketDecoder.h"
#include "decoding/SpectrumReceiver.h"

#include <QIODevice>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>

// One run of the decoder over the inputs: every frame through the decoder,
// every announced packet printed, every dropped frame counted by its reason.
class DecodeRun {
public:
    // downloadsFolder ends in "/".
    DecodeRun(const DecodeOptions& options, const QString& downloadsFolder, QTextStream& out);

    void decode(QIODevice& input);
    // Demodulates the recording through the SDR chain into the decoder, to
    // its end. False when it cannot be read.
    bool decodeRecording(const QString& path, int offsetHz);
    // Demodulates a receiver's audio through the sound-card chain into the
    // decoder. False, with the reason in `error`, when it cannot be read.
    bool decodeAudioRecording(const QString& path, QString& error);
    // The end of the input ends the file download and spectrum measurement in progress.
    void finish();
    void writeSummary(QTextStream& err) const;

private:
    void decodeLine(const QString& line);

    const DecodeOptions& m_options;
    // The decoder's packet log would repeat the input: it goes to a folder
    // that is removed at the end.
    QTemporaryDir m_packetLogFolder;
    SatelliteChanger m_satelliteChanger;
    SpectrumReceiver m_spectrumReceiver;
    PacketDecoder m_decoder;
    PacketPrinter m_printer;
    int m_framesRead = 0;
    int m_packetsAnnounced = 0;
    QMap<QString, int> m_rejections;
};
