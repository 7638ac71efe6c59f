#include "tst_ao40viterbi/PlainViterbi.h"

#include "decoding/fec/ConvolutionalEncoder.h"
#include "decoding/fec/ViterbiDecoder.h"

#include <QtTest>

#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Random payload bytes and their encoded symbols on the 8-bit hard scale.
struct EncodedPayload {
    std::vector<uint8_t> payload;
    std::vector<uint8_t> symbols;
};

EncodedPayload encodeRandomPayload(size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    EncodedPayload encoded{std::vector<uint8_t>(bytes), {}};
    for (uint8_t& byte : encoded.payload) {
        byte = static_cast<uint8_t>(random());
    }
    std::vector<uint8_t> bits(ConvolutionalEncoder::symbolCount(bytes));
    ConvolutionalEncoder().process(bytes, encoded.payload.data(), bits.data());
    for (uint8_t bit : bits) {
        encoded.symbols.push_back(bit ? 255 : 0);
    }
    return encoded;
}

} // namespace

class TestAo40Viterbi : public QObject {
    Q_OBJECT

private slots:
    // A single one bit walks through the register: the first symbol of each
    // pair reads the taps of 0x4F, the second the inverted taps of 0x6D.
    void encoderImpulseResponse() {
        const uint8_t impulse = 0x80;
        std::vector<uint8_t> symbols(ConvolutionalEncoder::symbolCount(1));
        ConvolutionalEncoder().process(1, &impulse, symbols.data());
        const std::vector<uint8_t> expected{1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0,
                                            0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
        QCOMPARE(symbols, expected);
    }

    // Every spacing-th symbol, from the fourth on, is inverted or, when
    // erased, set to mid-scale, which carries no weight.
    void decodesThroughScatteredErrors_data() {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("erased");
        QTest::newRow("clean") << 0 << false;
        QTest::newRow("every 40th inverted") << 40 << false;
        QTest::newRow("every 16th inverted") << 16 << false;
        QTest::newRow("every 5th erased") << 5 << true;
    }
    void decodesThroughScatteredErrors() {
        QFETCH(int, spacing);
        QFETCH(bool, erased);
        EncodedPayload encoded = encodeRandomPayload(160, 5);
        for (size_t i = 3; spacing > 0 && i < encoded.symbols.size(); i += spacing) {
            encoded.symbols[i] = erased ? 128 : encoded.symbols[i] ^ 255;
        }
        ViterbiDecoder decoder({8 * encoded.payload.size(), "viterbi failed"});
        QCOMPARE(decoder.symbolCount(), encoded.symbols.size());
        std::vector<uint8_t> decoded(encoded.payload.size(), 0xAA);
        decoder.process(encoded.symbols.data(), decoded.data());
        QCOMPARE(decoded, encoded.payload);
    }

    void agreesWithThePlainProcedure_data() {
        QTest::addColumn<double>("flipRate");
        QTest::addColumn<double>("eraseRate");
        QTest::newRow("5 % inverted") << 0.05 << 0.0;
        QTest::newRow("12 % inverted") << 0.12 << 0.0;
        QTest::newRow("8 % inverted, 10 % mid-scale") << 0.08 << 0.1;
    }
    // Hard symbols with many errors: the decoder meets equal metrics all
    // the time and loses the path often, so any deviation in the branch
    // table, the start metrics, the tie rule or the trace-back shows.
    void agreesWithThePlainProcedure() {
        QFETCH(double, flipRate);
        QFETCH(double, eraseRate);
        std::mt19937 random(21);
        std::bernoulli_distribution flip(flipRate);
        std::bernoulli_distribution erase(eraseRate);
        ViterbiDecoder decoder({8 * 320, "viterbi failed"});
        for (int trial = 0; trial < 4; ++trial) {
            EncodedPayload encoded = encodeRandomPayload(320, 30 + trial);
            for (uint8_t& symbol : encoded.symbols) {
                symbol = erase(random) ? 128 : flip(random) ? symbol ^ 255 : symbol;
            }
            std::vector<uint8_t> decoded(320);
            decoder.process(encoded.symbols.data(), decoded.data());
            QCOMPARE(decoded, plainViterbiDecode(encoded.symbols, 8 * 320));
        }
    }

    // Working memory that cannot be had ends the process with one line on
    // standard output and status 1.
    void allocationFailureEndsTheProcess() {
        int pipeEnds[2];
        QCOMPARE(pipe(pipeEnds), 0);
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            ViterbiDecoder impossible({size_t(1) << 60, "ao40_create_viterbi failed"});
            _exit(0);
        }
        close(pipeEnds[1]);
        QByteArray output;
        char buffer[256];
        ssize_t count;
        while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            output.append(buffer, static_cast<int>(count));
        }
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QCOMPARE(output, QByteArray("ao40_create_viterbi failed\n"));
    }
};

QTEST_GUILESS_MAIN(TestAo40Viterbi)
#include "tst_ao40viterbi.moc"
