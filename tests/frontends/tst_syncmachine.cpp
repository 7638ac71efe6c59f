#include "frontends/SyncMachine.h"
#include "frontends/SyncWordSearch.h"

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

// Runs the search over two bit streams of equal length; returns the phase
// found at each step that found one, with the step's number.
QList<QPair<int, int>> search(const std::vector<bool>& a, const std::vector<bool>& b) {
    SyncWordSearch searcher;
    QList<QPair<int, int>> found;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (const auto phase = searcher.step(a[i], b[i])) {
            found << qMakePair(static_cast<int>(i), static_cast<int>(phase));
        }
    }
    return found;
}

} // namespace

class TestSyncMachine : public QObject {
    Q_OBJECT

private slots:
    // 24 bits per phase: eight of preamble, then the sync word.
    void searchFindsSyncWord_data() {
        QTest::addColumn<unsigned>("wordA");
        QTest::addColumn<unsigned>("wordB");
        QTest::addColumn<int>("phase");
        using S = SyncWordSearch;
        QTest::newRow("both phases: A wins") << 0xAA2DD4u << 0xAA2DD4u << int(S::PhaseA);
        QTest::newRow("only B") << 0x001234u << 0x002DD4u << int(S::PhaseB);
        QTest::newRow("exact word, no preamble") << 0x002DD4u << 0u << int(S::PhaseA);
        QTest::newRow("one error after a preamble") << 0xAA2DD5u << 0u << int(S::PhaseA);
        QTest::newRow("one error after a preamble with one error") << 0xAB2FD4u << 0u << int(S::PhaseA);
        QTest::newRow("one error, no preamble") << 0x002DD5u << 0u << int(S::None);
        QTest::newRow("two errors after a preamble") << 0xAA2DD7u << 0u << int(S::None);
        QTest::newRow("one error, preamble with two errors") << 0xA92DD5u << 0u << int(S::None);
    }
    void searchFindsSyncWord() {
        QFETCH(unsigned, wordA);
        QFETCH(unsigned, wordB);
        QFETCH(int, phase);
        QList<QPair<int, int>> expected;
        if (phase != SyncWordSearch::None) {
            expected << qMakePair(23, phase);
        }
        QCOMPARE(search(wordBits(wordA, 24), wordBits(wordB, 24)), expected);
    }

    // Phase A a half symbol behind phase B shows the same sync word a step
    // later: one frame, not two.
    void otherPhaseOneStepLaterStartsNothing() {
        const std::vector<bool> b = wordBits(0xAA2DD4, 24);
        std::vector<bool> a{false};
        a.insert(a.end(), b.begin(), b.end() - 1);
        a.push_back(false);
        std::vector<bool> longerB = b;
        longerB.push_back(false);
        QCOMPARE(search(a, longerB), (QList<QPair<int, int>>{qMakePair(23, int(SyncWordSearch::PhaseB))}));
    }

    // Firm decisions on phase A: the collector takes one bit per symbol from
    // its start, yields whole bytes and stops after its length.
    void collectorTakesItsLengthThenStops() {
        const std::vector<bool> bits = wordBits(0xC35A81, 24);
        HalfSymbolHistory history;
        SyncMachine machine;
        machine.start(history.newest + 1);
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < bits.size() + 2; ++i) {
            history.push(i < bits.size() && bits[i] ? 1.0f : -1.0f);
            history.push(-1.0f);
            if (machine.receiving() && machine.step(history, 2)) {
                bytes.push_back(machine.byteShift);
            }
        }
        QCOMPARE(bytes, (std::vector<std::uint8_t>{0xC3, 0x5A}));
        QVERIFY(!machine.receiving());
    }
};

QTEST_GUILESS_MAIN(TestSyncMachine)
#include "tst_syncmachine.moc"
