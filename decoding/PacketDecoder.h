#pragma once

#include "app/SatelliteChanger.h"
#include "decoding/CodedFrameDecoder.h"
#include "decoding/FileReassembly.h"
#include "obc-packet-helpers/HighestAcknowledgedId.h"
#include "obc-packet-helpers/PacketRenderer.h"
#include "obc-packet-helpers/RenderSink.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>

class QTimer;
class SpectrumReceiver;

// The hub every received downlink frame passes through. It follows the
// satellite's sync packets and tells the front-ends which bit rate and frame
// length come next, removes the error correction, checks each packet for
// plausibility, logs it, classifies and renders it, and announces it to the
// packet table, the uploader, spectrum reception and the command tracking.
// A single-shot timer returns the receiving chain to sync mode (1250 bit/s,
// 70-byte frames) when the announced frames stop arriving.
class PacketDecoder : public QObject, private k1obc::RenderSink {
    Q_OBJECT

public:
    using Satellites = SatelliteChanger::Satellites;

    // logsFolder and downloadsFolder end in "/" or are empty; the packet log
    // is logsFolder + prefix + "_" + packetLogName.
    PacketDecoder(const QString& logsFolder, const QString& packetLogName, const QString& downloadsFolder,
                  SpectrumReceiver* spectrumReceiver, QObject* parent = nullptr);

    // Every entry point may be called from any thread (QML calls it in the GUI
    // thread, tools and front-ends in theirs): a call from outside the
    // decoder's thread is queued and runs there, one at a time with the
    // frames, so the duplicate table, file reassembly, rate and mode have a
    // single owner.

    // Text typed by the user: a coded frame of a known length, or an already
    // decoded packet; the time of the call is the time of reception.
    Q_INVOKABLE void manualPacketInput(const QString& source, const QString& packetUpperHexString);

public slots:
    void decodablePacketReceived(const QDateTime& timestamp, const QString& source,
                                 const QString& packetUpperHexString);
    void decodablePacketReceivedWithRssi(const QDateTime& timestamp, const QString& source,
                                         const QString& packetUpperHexString, int rssi);
    void changePrefix(const QString& prefix);
    void changeSatellite(SatelliteChanger::Satellites satellite);
    // The manual input of a frame received at a known time, such as a line
    // of the packet log.
    void manualPacketInputAt(const QDateTime& timestamp, const QString& source,
                             const QString& packetUpperHexString);
    // The announced frames stopped arriving.
    void syncTimedOut();
    // Ends the current file download and spectrum measurement and returns to
    // sync mode, as when the frames stop arriving.
    void finishReception();

signals:
    void newPacketMinimal(const QString& decodedQString, SatelliteChanger::Satellites satellite);
    void newPacket(const QString& timestamp, const QString& source, const QString& type,
                   const QString& encoding, const QString& authQString, const QString& satelliteString,
                   const QString& decodedQString, const QString& readableQString, const QVariant& packet,
                   int rssi);
    void newSpectrumPacket(const k1obc::SpectrumPacket& spectrumPacket);
    void newDataRate(uint newDataRateBPS);
    void newPacketLength(uint newPacketLengthBytes);
    void sendCommands(ulong startDelayMs, uint timeBetweenMs, ulong stopAfterMilliseconds);
    void newCommandIdSignal(uint16_t newId);
    void startSyncTimeoutTimer(int msec);
    void stopSyncTimeoutTimer();
    void timeOutSpectrumReception();
    void newCommandAcknowledged(uint16_t uplinkId, const QString& ackTimestampString);
    void resetDemodulators();
    void newSatelliteEcho(SatelliteChanger::Satellites satellite);
    // A frame or packet was dropped, with the reason; for tools that account
    // for every frame.
    void frameRejected(const QString& reason);

private:
    // A decoded packet on its way to classification.
    struct DecodedPacket {
        QDateTime timestamp;
        QString source;
        QString encoding;
        QByteArray bytes;
        int rssi = 0;
        // The frame as it arrived, for the packet log.
        QString encodedHex;
    };

    struct Announcement {
        QDateTime timestamp;
        QString source;
        QString type;
        QString encoding;
        QByteArray auth;
        QByteArray decoded;
        QString readable;
        QVariant packet;
        int rssi = 0;
    };

    void commandAcknowledged(quint16 uplinkId) override;
    void spectrumPacketReceived(const k1obc::SpectrumPacket& packet) override;
    void fileFragmentReceived(const k1obc::FileDownloadPacket& packet) override;

    // Hexadecimal text must be upper case and not empty; the warnings name the way it came in.
    bool acceptsText(const QString& text, const QString& source, const char* emptyWarning,
                     const char* notHexWarning);
    void handleSyncPacket(const QDateTime& timestamp, const QString& source, const QByteArray& bytes,
                          int rssi);
    void setDataRate(uint32_t rateBps, int mode);
    // The frame time of the rate and mode in force.
    void startSyncTimeout();
    void returnToSyncMode();
    void classify(const DecodedPacket& packet);
    // The announcement and what follows it, by type byte.
    void dispatch(const DecodedPacket& packet);
    void emitAnnouncement(const Announcement& announcement);
    bool isKelp1() const { return m_satellite == Satellites::KELP1; }
    QString satelliteName() const;
    void reject(const QString& reason);
    // When called from another thread, queues call into the decoder's own
    // thread and returns true; the caller then returns at once.
    template <typename Call> bool queuedFromAnotherThread(Call&& call);

    QString m_logsFolder;
    QString m_packetLogName;
    QString m_prefix = QStringLiteral("startup");
    Satellites m_satellite = Satellites::UNSET;
    QHash<QString, QString> m_lastAuthBySource;
    k1obc::HighestAcknowledgedId m_highestAcknowledged;
    QTimer* m_syncTimer;
    QTimer* m_startupTimer;
    // Before the first sync packet a classified packet waits the 200 ms of mode 0.
    uint32_t m_rateBps = 1250;
    int m_mode = 0;
    FileReassembly m_fileReassembly;
    CodedFrameDecoder m_codedFrameDecoder;
    k1obc::PacketRenderer m_renderer{*this};
};
