/*
 * Carries a termination signal from the handler to Qt code through a socket pair held in a
 * file-level variable, since a plain handler has no object to reach. The handler writes one byte,
 * the notifier wakes the event loop, and readSignal() emits a signal for each byte until the
 * non-blocking read finds none. The pair exists before the handlers are installed.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] written by the handler, [1] read by the notifier.
int g_pair[2] = {-1, -1};

void handleSignal(int signalNumber) {
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Nothing else is safe here; a full pair drops the repeat, which changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &number, 1);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Default handling returns first, so no handler writes to a closed descriptor; the notifier goes
// before the descriptor it watches.
TerminationSignals::~TerminationSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete m_notifier;
    for (int& end : g_pair) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void TerminationSignals::readSignal() {
    unsigned char number = 0;
    while (::read(g_pair[1], &number, 1) == 1)
        emit received(number);
}
