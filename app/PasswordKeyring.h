#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace QKeychain {
class Job;
}

// One password in the desktop's secret store (Secret Service: GNOME Keyring,
// KWallet), stored under a service name and the entry "password". The store
// answers asynchronously; each call waits for its answer in a local event
// loop, for at most the given time, so callers see a plain result. A store
// that cannot be reached (no session bus, a locked keyring that stays shut)
// is reported as a warning and the password is kept nowhere else.
class PasswordKeyring {
public:
    explicit PasswordKeyring(QString service, std::chrono::milliseconds answerTimeout = kAnswerTimeout);

    // The stored password, or nothing when none is stored or the store
    // cannot be read.
    std::optional<QString> read() const;
    bool write(const QString& password) const;
    // True also when there was nothing to delete.
    bool remove() const;

private:
    // Long enough for an operator to type the keyring's own password when
    // the desktop asks to unlock it.
    static constexpr std::chrono::milliseconds kAnswerTimeout{60000};

    struct Answer {
        bool answered = false;
        int error = 0;
        QString errorText;
        QString password;
    };

    Answer run(QKeychain::Job* job) const;
    QString reason(const Answer& answer) const;

    QString m_service;
    std::chrono::milliseconds m_answerTimeout;
};
