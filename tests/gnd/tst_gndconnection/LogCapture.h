/*
 * Replaces Qt's message handler for as long as an object lives and stores type and text of each
 * message for later queries. The handler is a plain function and finds its object through a static
 * pointer, so only one capture may exist at a time.
 */
#pragma once

#include <QStringList>
#include <QTest>

// Keeps every message raised while it exists and hands each on to the
// handler it replaced (the test framework's, so that ignoreMessage works).
class LogCapture {
public:
    LogCapture() {
        // Set before the handler is installed, because handle() uses the pointer without a check.
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages(QtMsgType type) const {
        QStringList texts;
        for (const auto& [messageType, text] : m_messages) {
            if (messageType == type) {
                texts << text;
            }
        }
        return texts;
    }

    bool waitFor(QtMsgType type, const QString& text) {
        // Matches the whole text, and a message stored before the call counts too.
        return QTest::qWaitFor([&] { return messages(type).contains(text); }, 10000);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        s_current->m_messages.append({type, text});
        if (s_current->m_previous) {
            s_current->m_previous(type, context, text);
        }
    }

    inline static LogCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QList<QPair<QtMsgType, QString>> m_messages;
};
