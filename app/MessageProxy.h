#pragma once

#include <QObject>

// Carries the sound card's failure messages, which only the message handler
// sees, to the interface.
class MessageProxy : public QObject {
    Q_OBJECT

public:
    explicit MessageProxy(QObject* parent = nullptr);

    static MessageProxy& instance();

signals:
    void audioDeviceDisconnected();
    void audioDeviceFailed();
};
