/*
 * Reads, writes and deletes one password through QtKeychain. Each operation builds a job and hands
 * it to run(), which waits in a local event loop for the answer or the timeout and returns an
 * Answer; the operation then judges it and logs a failure with the text from reason().
 */
#include "app/PasswordKeyring.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

namespace {

const char* const kEntry = "password";

} // namespace

PasswordKeyring::PasswordKeyring(QString service, std::chrono::milliseconds answerTimeout)
    : m_service(std::move(service)), m_answerTimeout(answerTimeout) {}

std::optional<QString> PasswordKeyring::read() const {
    const Answer answer = run(new QKeychain::ReadPasswordJob(m_service));
    // Both checks are needed: error starts at 0, which is also NoError, so after a timeout the
    // error alone would look like success.
    if (answer.answered && answer.error == QKeychain::NoError) {
        return answer.password;
    }
    // A missing entry is the normal state before a password is stored, so it gives no warning.
    if (!answer.answered || answer.error != QKeychain::EntryNotFound) {
        qWarning().noquote() << "The stored password could not be read from the keyring:" << reason(answer);
    }
    return std::nullopt;
}

bool PasswordKeyring::write(const QString& password) const {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(password);
    const Answer answer = run(job);
    if (answer.answered && answer.error == QKeychain::NoError) {
        return true;
    }
    qWarning().noquote() << "The password was not stored: the keyring did not take it (" + reason(answer) +
                                "). It is not kept anywhere else; type it in to log in.";
    return false;
}

bool PasswordKeyring::remove() const {
    const Answer answer = run(new QKeychain::DeletePasswordJob(m_service));
    if (answer.answered && (answer.error == QKeychain::NoError || answer.error == QKeychain::EntryNotFound)) {
        return true;
    }
    qWarning().noquote() << "A password stored in the keyring could not be deleted:" << reason(answer);
    return false;
}

// The job deletes itself once it has answered, even after the wait here has
// given up on it; the answer is copied out while the job still exists.
PasswordKeyring::Answer PasswordKeyring::run(QKeychain::Job* job) const {
    Answer answer;
    QEventLoop loop;
    // With loop as the context object the connection ends when run() returns, so an answer that
    // comes after the timeout cannot write to locals that are gone.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&answer, &loop](QKeychain::Job* finished) {
        answer.answered = true;
        answer.error = finished->error();
        answer.errorText = finished->errorString();
        if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(finished)) {
            answer.password = reader->textData();
        }
        loop.quit();
    });
    QTimer::singleShot(m_answerTimeout, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    // Without a secret store the job must fail rather than fall back to keeping the password in
    // plain text.
    job->setInsecureFallback(false);
    job->setKey(QString::fromLatin1(kEntry));
    job->start();
    // If the job finished within start(), its quit() came before exec() and had no effect;
    // entering the loop now would wait out the whole timeout.
    if (!answer.answered) {
        // Other events of this thread are handled during the wait, so slots may run before the
        // caller gets its result.
        loop.exec();
    }
    return answer;
}

QString PasswordKeyring::reason(const Answer& answer) const {
    if (!answer.answered) {
        return QStringLiteral("no answer within %1 ms").arg(m_answerTimeout.count());
    }
    return answer.errorText;
}
