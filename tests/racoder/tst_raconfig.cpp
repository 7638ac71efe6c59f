/*
 * Checks the values ra_config derives from a data length, and that broken preconditions end the
 * program with the right assertion text. Since an assertion aborts the whole process, those cases
 * run in a forked child, whose signal and standard error come back to the test. This needs a POSIX
 * system and assertions compiled in.
 */
#include "racoder/ra_config.h"
#include "racoder/ra_decoder_gen.h"

#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A signal of 0 means that the child ended by itself, or that no pipe could be made.
struct ChildOutcome {
    int signal = 0;
    QByteArray standardError;
};

// Runs action in a child process and reports the signal that ended it and
// what it wrote to standard error.
ChildOutcome runInChild(const std::function<void()>& action) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        // The abort is expected, so it should leave no core file behind.
        const rlimit noCoreFile{0, 0};
        setrlimit(RLIMIT_CORE, &noCoreFile);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        action();
        // Unlike exit(), this skips the exit handlers and output buffers copied from the parent,
        // which would otherwise run or be written twice.
        _exit(0);
    }
    // While the parent holds a write end, read() never reports the end of the data and the loop
    // below would hang.
    close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[512];
    ssize_t count;
    // Reading comes before waitpid(): a child that fills the pipe blocks until someone reads, and
    // would never end if the parent waited first.
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        outcome.standardError.append(buffer, static_cast<int>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

} // namespace

class TestRaConfig : public QObject {
    Q_OBJECT

private slots:
    void lengthsFollowTheDataLength_data() {
        QTest::addColumn<int>("dataLength");
        QTest::addColumn<int>("checkLength");
        QTest::addColumn<int>("codeLength");
        QTest::addColumn<int>("highbit");
        QTest::addColumn<int>("firstMask");
        // The check length is a third of the data length, rounded up: 4 gives 2, and 4 + 3 * 2 =
        // 10. In these rows highbit is the number of the highest set bit but at least 4, so 4 and
        // 31 words share the value 4 and 32 words move on to 5.
        QTest::newRow("shortest") << 4 << 2 << 10 << 4 << 18;
        QTest::newRow("31 words") << 31 << 11 << 64 << 4 << 18;
        QTest::newRow("32 words") << 32 << 11 << 65 << 5 << 33;
        QTest::newRow("RA128") << 64 << 22 << 130 << 6 << 65;
        QTest::newRow("RA256") << 128 << 43 << 257 << 7 << 142;
        QTest::newRow("RA512") << 256 << 86 << 514 << 8 << 264;
        QTest::newRow("RA1024") << 512 << 171 << 1025 << 9 << 516;
        QTest::newRow("RA2048") << 1024 << 342 << 2050 << 10 << 1045;
        QTest::newRow("longest") << 2048 << 683 << 4097 << 11 << 2110;
    }
    void lengthsFollowTheDataLength() {
        QFETCH(int, dataLength);
        ra_config config;
        config.configure(dataLength);
        QCOMPARE(config.ra_data_length, dataLength);
        QTEST(config.ra_check_length, "checkLength");
        QTEST(config.ra_code_length, "codeLength");
        QTEST(config.ra_lfsr_highbit, "highbit");
        QTEST(int(config.masks[0]), "firstMask");
    }

    void violatedPreconditionsAbortWithTheirText_data() {
        QTest::addColumn<int>("dataLength");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("too short") << 3
                                   << QByteArray("4 <= data_length && data_length <= RA_MAX_DATA_LENGTH");
        QTest::newRow("too long") << 2049
                                  << QByteArray("4 <= data_length && data_length <= RA_MAX_DATA_LENGTH");
        // Length 0 stands for leaving out configure(), so that decode() itself meets the unset
        // length.
        QTest::newRow("decoding unconfigured") << 0 << QByteArray("ra_data_length > 0");
    }
    void violatedPreconditionsAbortWithTheirText() {
        QFETCH(int, dataLength);
        const ChildOutcome outcome = runInChild([dataLength] {
            ra_decoder_gen decoder;
            if (dataLength != 0) {
                decoder.configure(dataLength);
            }
            // These buffers are far too small for a real codeword. They suffice because an
            // assertion is due before decode() touches them.
            float soft[RA_BITCOUNT] = {};
            uint16_t data[1];
            decoder.decode(soft, data, 1);
        });
        QCOMPARE(outcome.signal, SIGABRT);
        QFETCH(QByteArray, text);
        // The quoting around the condition is that of glibc's assert().
        QVERIFY2(outcome.standardError.contains("Assertion `" + text + "' failed"),
                 outcome.standardError.constData());
    }
};

QTEST_GUILESS_MAIN(TestRaConfig)
#include "tst_raconfig.moc"
