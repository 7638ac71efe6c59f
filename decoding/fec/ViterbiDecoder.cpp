#include "decoding/fec/ViterbiDecoder.h"

#include "decoding/fec/ConvolutionalCode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int HALF_STATES = ConvolutionalCode::STATES / 2;
// The largest branch metric: both symbols at full distance.
constexpr uint32_t MAX_BRANCH = 2 * 255;
constexpr size_t ALIGNMENT = 64;

// Eight lanes of path metrics or branch values: states are handled in
// octets, the width of a 256-bit vector register.
constexpr int LANES = 8;
constexpr int OCTETS = ConvolutionalCode::STATES / LANES;
constexpr int HALF_OCTETS = OCTETS / 2;
typedef uint32_t Octet __attribute__((vector_size(LANES * sizeof(uint32_t))));

// Expected symbols of the branch from state s (or s + 32) to state 2s, on
// the 8-bit scale, octet g holding s = 8g to 8g + 7; the branch from s + 32
// expects the complements.
struct BranchTable {
    Octet a[HALF_OCTETS];
    Octet b[HALF_OCTETS];

    BranchTable() : a(), b() {
        for (unsigned s = 0; s < HALF_STATES; ++s) {
            a[s / LANES][s % LANES] = ConvolutionalCode::symbolA(2 * s) ? 255 : 0;
            b[s / LANES][s % LANES] = ConvolutionalCode::symbolB(2 * s) ? 255 : 0;
        }
    }
};

const BranchTable& branchTable() {
    static const BranchTable table;
    return table;
}

struct Trellis {
    const uint8_t* symbols;
    size_t steps;
    // One word per step, a set bit where the survivor came from s + 32:
    // bit 8i + 4p + g for state 2s + p, s = 8g + i (see decisionBit).
    uint64_t* decisions;
};

// The forward pass: one add-compare-select step per symbol pair. The
// survivor into state 2s or 2s + 1 comes from s or s + 32; on equal
// metrics the path from s is kept.
__attribute__((target_clones("avx2", "default"))) void forwardPass(const Trellis& trellis,
                                                                   const BranchTable& branches) {
    // Octets 0 to 3 hold states 0 to 31, octets 4 to 7 states 32 to 63. The
    // coder starts in state 0; every other start costs a margin.
    Octet metrics[OCTETS];
    for (Octet& octet : metrics) {
        octet = Octet{} + 63;
    }
    metrics[0][0] = 0;
    for (size_t step = 0; step < trellis.steps; ++step) {
        const uint32_t y0 = trellis.symbols[2 * step];
        const uint32_t y1 = trellis.symbols[2 * step + 1];
        Octet next[OCTETS];
        // Lane i gathers the decisions of s = i, 8 + i, 16 + i, 24 + i.
        Octet decisionLanes = Octet{};
#pragma GCC unroll 4
        for (int g = 0; g < HALF_OCTETS; ++g) {
            const Octet low = metrics[g];
            const Octet high = metrics[g + HALF_OCTETS];
            const Octet metric = (branches.a[g] ^ y0) + (branches.b[g] ^ y1);
            const Octet complement = MAX_BRANCH - metric;
            const Octet lowToEven = low + metric;
            const Octet highToEven = high + complement;
            const Octet lowToOdd = low + complement;
            const Octet highToOdd = high + metric;
            // Metrics stay far below 2^31 apart, so the sign of a difference
            // tells the strictly smaller one.
            const Octet evenFromHigh = (highToEven - lowToEven) >> 31;
            const Octet oddFromHigh = (highToOdd - lowToOdd) >> 31;
            const Octet even = highToEven < lowToEven ? highToEven : lowToEven;
            const Octet odd = highToOdd < lowToOdd ? highToOdd : lowToOdd;
            // States 16g to 16g + 15 are the even and odd survivors, interleaved.
            next[2 * g] = __builtin_shufflevector(even, odd, 0, 8, 1, 9, 2, 10, 3, 11);
            next[2 * g + 1] = __builtin_shufflevector(even, odd, 4, 12, 5, 13, 6, 14, 7, 15);
            decisionLanes |= (evenFromHigh << g) | (oddFromHigh << (HALF_OCTETS + g));
        }
        std::memcpy(metrics, next, sizeof metrics);
        // Lane i's byte to bits 8i to 8i + 7: lanes 0 to 3 fill the low half
        // of the word, lanes 4 to 7 the high half.
        const Octet placed = decisionLanes << Octet{0, 8, 16, 24, 0, 8, 16, 24};
        const Octet pairs = placed | __builtin_shufflevector(placed, placed, 2, 3, 0, 1, 6, 7, 4, 5);
        const Octet halves = pairs | __builtin_shufflevector(pairs, pairs, 1, 0, 3, 2, 5, 4, 7, 6);
        trellis.decisions[step] = halves[0] | (uint64_t(halves[4]) << 32);
    }
}

unsigned decisionBit(unsigned state) {
    const unsigned s = state >> 1;
    return LANES * (s % LANES) + HALF_OCTETS * (state & 1) + s / LANES;
}

} // namespace

ViterbiDecoder::ViterbiDecoder(const Setup& setup)
    : m_dataBits(setup.dataBits), m_steps(setup.dataBits + ConvolutionalCode::TAIL_BITS) {
    const size_t bytes = (m_steps * sizeof(uint64_t) + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
    m_decisions = static_cast<uint64_t*>(std::aligned_alloc(ALIGNMENT, bytes));
    if (m_decisions == nullptr) {
        std::puts(setup.allocationFailureText);
        std::exit(1);
    }
}

ViterbiDecoder::~ViterbiDecoder() {
    std::free(m_decisions);
}

size_t ViterbiDecoder::symbolCount() const {
    return 2 * m_steps;
}

void ViterbiDecoder::process(const uint8_t* symbols, uint8_t* out) {
    forwardPass({symbols, m_steps, m_decisions}, branchTable());

    // The tail returns the coder to state 0: trace back from there. The
    // newest input bit is the low bit of the state it leads to.
    std::memset(out, 0, m_dataBits / 8);
    unsigned state = 0;
    for (size_t step = m_steps; step-- > 0;) {
        const unsigned fromHigh = (m_decisions[step] >> decisionBit(state)) & 1;
        if (step < m_dataBits) {
            out[step / 8] |= static_cast<uint8_t>((state & 1) << (7 - step % 8));
        }
        state = (state >> 1) | (fromHigh * HALF_STATES);
    }
}
