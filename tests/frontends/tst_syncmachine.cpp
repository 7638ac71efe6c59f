#include "frontends/SyncMachine.h"

#include <QtTest>

#include <vector>

namespace {

std::vector<bool> wordBits(unsigned word, int bitCount) {
    std::vector<bool> bits;
    for (int bit = bitCount - 1; bit >= 0; --bit) {
        bits.push_back((word >> bit & 1) != 0);
    }
    return bits;
}

// Runs the machine over two bit streams of equal length; returns the bytes.
std::vector<std::uint8_t> run(SyncMachine& machine, const std::vector<bool>& a, const std::vector<bool>& b,
                              int lengthBytes) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (machine.step(a[i], b[i], lengthBytes)) {
            bytes.push_back(machine.byteShift);
        }
    }
    return bytes;
}

} // namespace

class TestSyncMachine : public QObject {
    Q_OBJECT

private slots:
    void phaseWithSyncWordStartsReception_data() {
        QTest::addColumn<unsigned>("wordA");
        QTest::addColumn<unsigned>("wordB");
        QTest::addColumn<int>("mode");
        QTest::newRow("both phases: A wins") << 0x2DD4u << 0x2DD4u << int(SyncMachine::ReceivingA);
        QTest::newRow("only B") << 0x1234u << 0x2DD4u << int(SyncMachine::ReceivingB);
        QTest::newRow("neither") << 0x2DD5u << 0xAD54u << int(SyncMachine::Hunting);
    }
    void phaseWithSyncWordStartsReception() {
        QFETCH(unsigned, wordA);
        QFETCH(unsigned, wordB);
        QFETCH(int, mode);
        SyncMachine machine;
        QVERIFY(run(machine, wordBits(wordA, 16), wordBits(wordB, 16), 2).empty());
        QCOMPARE(int(machine.mode), mode);
    }

    void collectsFullFrameThenHuntsOnWithoutRetrigger() {
        SyncMachine machine;
        // Sync word, then a frame of 3 bytes that itself contains the sync
        // word: a receiving machine ignores it and collects its full length.
        std::vector<bool> a = wordBits(0x2DD4, 16);
        for (unsigned byte : {0x2Du, 0xD4u, 0x81u}) {
            const std::vector<bool> bits = wordBits(byte, 8);
            a.insert(a.end(), bits.begin(), bits.end());
        }
        const std::vector<bool> b(a.size(), false);
        QCOMPARE(run(machine, a, b, 3), (std::vector<std::uint8_t>{0x2D, 0xD4, 0x81}));
        QCOMPARE(int(machine.mode), int(SyncMachine::Hunting));
        QCOMPARE(machine.countA, 0);
        // The registers ran on through the frame and hold its last bits; the
        // sync word inside the frame started nothing.
        QCOMPARE(machine.shiftA, std::uint16_t(0xD481));
        QCOMPARE(machine.shiftB, std::uint16_t(0));

        // A fresh sync word on phase B starts the next frame there.
        const std::vector<bool> syncB = wordBits(0x2DD4, 16);
        const std::vector<bool> data = wordBits(0xC3, 8);
        std::vector<bool> nextB = syncB;
        nextB.insert(nextB.end(), data.begin(), data.end());
        QCOMPARE(run(machine, std::vector<bool>(nextB.size(), false), nextB, 1),
                 (std::vector<std::uint8_t>{0xC3}));
    }

    // Both phases see the burst, phase A a symbol later. The machine locks on
    // phase B; when the frame ends, phase A's register must not still hold
    // the sync word from before the frame, or it collects rubbish over the
    // next frame's sync word.
    void otherPhaseDoesNotRetriggerAfterFrame() {
        std::vector<bool> b = wordBits(0x2DD4, 16);
        for (unsigned word : {0x0000u, 0x00u << 8 | 0x2Du, 0xD4C3u, 0x5A00u}) {
            const std::vector<bool> bits = wordBits(word, 16);
            b.insert(b.end(), bits.begin(), bits.end());
        }
        std::vector<bool> a{false};
        a.insert(a.end(), b.begin(), b.end() - 1);
        SyncMachine machine;
        QCOMPARE(run(machine, a, b, 2), (std::vector<std::uint8_t>{0x00, 0x00, 0xC3, 0x5A}));
    }
};

QTEST_GUILESS_MAIN(TestSyncMachine)
#include "tst_syncmachine.moc"
