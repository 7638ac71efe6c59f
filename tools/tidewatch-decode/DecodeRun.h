#pragma once

#include "DecodeOptions.h"
#include "PacketPrinter.h"

#include "app/SatelliteChanger.h"
#include "decoding/CodedFrameDecoder.h"
#include "decoding/PacketDecoder.h"
#include "decoding/SpectrumReceiver.h"

#include <QIODevice>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>

class RecordingPlayer;
class ToolCommandLine;

// One run of the decoder over the inputs: every frame through the decoder,
// every announced packet printed, every dropped frame counted by its reason.
class DecodeRun {
public:
    // downloadsFolder ends in "/".
    DecodeRun(const DecodeOptions& options, const ToolCommandLine& commandLine,
              const QString& downloadsFolder, QTextStream& out);

    void decode(QIODevice& input);
    // Demodulates the recording through the SDR chain into the decoder, to
    // its end. False when it cannot be read.
    bool decodeRecording();
    // Demodulates a receiver's audio through the sound-card chain into the
    // decoder. False when it cannot be read; the reason is written.
    bool decodeAudioRecording();
    // The end of the input ends the file download and spectrum measurement
    // in progress; the packet log is kept when asked. False when it cannot be.
    bool finish();
    void writeSummary(QTextStream& err) const;

private:
    void decodeLine(const QString& line);
    void announce(const AnnouncedPacket& packet);
    QString currentFrameHex() const;
    void countRejection(const QString& reason);
    bool failedOnAgeOnly(const QString& frameHex, const QDateTime& receivedAt);

    const DecodeOptions& m_options;
    const ToolCommandLine& m_commandLine;
    // The decoder writes its packet log to a folder that is removed at the
    // end; --output-log keeps a copy.
    QTemporaryDir m_packetLogFolder;
    QString m_filePrefix;
    double m_downlinkHz = 0.0;
    SatelliteChanger m_satelliteChanger;
    SpectrumReceiver m_spectrumReceiver;
    PacketDecoder m_decoder;
    PacketPrinter m_printer;
    // The frame being decoded, as read from a line; the recording's player
    // knows its own.
    QString m_currentFrameHex;
    QDateTime m_currentReceivedAt;
    RecordingPlayer* m_player = nullptr;
    int m_framesRead = 0;
    // Implausible only because they were received 1 to 20 years after their
    // time stamp.
    int m_agedPackets = 0;
    CodedFrameDecoder m_frameDecoder;
    int m_packetsAnnounced = 0;
    QMap<QString, int> m_rejections;
};
