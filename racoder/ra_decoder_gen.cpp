#include "racoder/ra_decoder_gen.h"

#include "racoder/ra_assert.h"
#include "racoder/ra_lanes.h"

#include <cfloat>
#include <cstring>

// Each part's chain rotates its message one lane per data word. Instead of
// rotating the message on the critical path, the decoder keeps every
// operand in the chain's frame of reference: a value met at step t of a
// part is stored turned by t mod 16 lanes. The codeword is turned once per
// frame; the backward sweep stores each soft data word already turned into
// the frame of the part that reads it next (by the difference of the two
// parts' turns for that word). All lane arithmetic is unchanged.

// The sweep is built for AVX-512, AVX2 and the base instruction set, and
// the loader picks the best the processor has. GCC splits the 16 lanes into
// 32-byte halves for AVX2 with many trips through the stack, slower than its
// base version (RA256 in about 310 against 200 us), so GCC builds no AVX2
// version; clang's AVX2 version takes about 115 us.
#if defined(__clang__)
#define RA_SWEEP_TARGETS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define RA_SWEEP_TARGETS __attribute__((target_clones("avx512f", "default")))
#endif

namespace {

struct PartSweep {
    const uint16_t* order;
    const ra_lanes* section;
    // Turn of each soft data word into the frame of its next reader.
    const uint8_t* storeTurn;
    int dataLength;
    int period;
    bool terminalWord;
    bool halve;
};

// One part of a decoding pass: a forward sweep along the accumulator chain
// storing the messages F, then a backward sweep that combines them with the
// backward messages and updates the soft data D.
RA_SWEEP_TARGETS void
sweepPart(const PartSweep& sweep, ra_lanes* softData, ra_lanes* forward) {
    ra_lanes s = ra_lanes{} + FLT_MAX;
    const ra_lanes* read = sweep.section;
    int phase = 0;
    for (int t = 0; t < sweep.dataLength; ++t) {
        forward[t] = s;
        ra_boxplus(s, softData[sweep.order[t]], s);
        if (++phase == sweep.period) {
            phase = 0;
            s += *read++;
        }
    }
    if (sweep.terminalWord) {
        // The terminal observation enters the backward start twice.
        s += 2.0f * *read;
    }
    const float keep = sweep.halve ? 0.5f : 1.0f;
    phase = sweep.dataLength % sweep.period;
    for (int t = sweep.dataLength - 1; t >= 0; --t) {
        if (phase == 0) {
            phase = sweep.period;
            s += *--read;
        }
        --phase;
        const int h = sweep.order[t];
        ra_lanes extrinsic;
        ra_boxplus(forward[t], s, extrinsic);
        const ra_lanes c = softData[h];
        ra_boxplus(s, c, s);
        ra_turn(keep * c + extrinsic, sweep.storeTurn[h], softData[h]);
    }
}

} // namespace

struct alignas(64) ra_decoder_gen::Workspace {
    ra_config config;
    ra_lanes ra_codeword_gen[RA_MAX_CODE_LENGTH];
    ra_lanes softData[RA_MAX_DATA_LENGTH];
    ra_lanes forward[RA_MAX_DATA_LENGTH];
    // Turn of each soft data word from one part's frame to the next part's
    // (the last row returns from part 3 to part 0), and back from part 3 to
    // the words' own lanes.
    uint8_t partTurn[RA_PART_COUNT][RA_MAX_DATA_LENGTH];
    uint8_t outputTurn[RA_MAX_DATA_LENGTH];
    // Turn of each codeword word, by the step at which its part consumes it.
    uint8_t codewordTurn[RA_MAX_CODE_LENGTH];
};

ra_decoder_gen::ra_decoder_gen() : m_workspace(std::make_unique<Workspace>()) {}

ra_decoder_gen::~ra_decoder_gen() = default;

void ra_decoder_gen::configure(int data_length) {
    Workspace& w = *m_workspace;
    if (w.config.ra_data_length == data_length) {
        return;
    }
    w.config.configure(data_length);
    const int n = data_length;
    const int laneMask = RA_BITCOUNT - 1;

    uint8_t stepTurn[RA_PART_COUNT][RA_MAX_DATA_LENGTH];
    for (int part = 0; part < RA_PART_COUNT; ++part) {
        for (int t = 0; t < n; ++t) {
            stepTurn[part][w.config.order[part][t]] = static_cast<uint8_t>(t & laneMask);
        }
    }
    for (int part = 0; part < RA_PART_COUNT; ++part) {
        const int nextPart = (part + 1) % RA_PART_COUNT;
        for (int word = 0; word < n; ++word) {
            w.partTurn[part][word] =
                static_cast<uint8_t>((stepTurn[nextPart][word] - stepTurn[part][word]) & laneMask);
        }
    }
    for (int word = 0; word < n; ++word) {
        w.outputTurn[word] = static_cast<uint8_t>(-stepTurn[RA_PART_COUNT - 1][word] & laneMask);
    }

    uint8_t* codewordTurn = w.codewordTurn;
    for (int part = 0; part < RA_PART_COUNT; ++part) {
        const int period = ra_config::period(part);
        for (int t = period - 1; t < n; t += period) {
            *codewordTurn++ = static_cast<uint8_t>(t & laneMask);
        }
        if (w.config.hasTerminalWord(part)) {
            // The terminal word is the accumulator of the last step.
            *codewordTurn++ = static_cast<uint8_t>((n - 1) & laneMask);
        }
    }
}

const ra_config& ra_decoder_gen::config() const {
    return m_workspace->config;
}

void ra_decoder_gen::decode(const float* softCodeword, uint16_t* data, int passes) {
    Workspace& w = *m_workspace;
    const ra_config& config = w.config;
    const int ra_data_length = config.ra_data_length;
    const int ra_code_length = config.ra_code_length;
    RA_ASSERT(ra_data_length > 0);
    const float* const ra_codeword_gen = reinterpret_cast<const float*>(w.ra_codeword_gen);
    std::memcpy(w.ra_codeword_gen, softCodeword, sizeof(ra_lanes) * ra_code_length);
    for (int i = 0; i < ra_code_length; ++i) {
        ra_turn(w.ra_codeword_gen[i], w.codewordTurn[i], w.ra_codeword_gen[i]);
    }
    // Zero is the same in every frame of reference.
    std::memset(w.softData, 0, sizeof(ra_lanes) * ra_data_length);

    for (int pass = 0; pass < passes; ++pass) {
        const float* codeword = ra_codeword_gen;
        for (int part = 0; part < RA_PART_COUNT; ++part) {
            const bool lastSweep = pass == passes - 1 && part == RA_PART_COUNT - 1;
            const PartSweep sweep{config.order[part].data(),
                                  reinterpret_cast<const ra_lanes*>(codeword),
                                  lastSweep ? w.outputTurn : w.partTurn[part],
                                  ra_data_length,
                                  ra_config::period(part),
                                  config.hasTerminalWord(part),
                                  pass > 0};
            sweepPart(sweep, w.softData, w.forward);
            codeword += config.sectionLength(part) * RA_BITCOUNT;
        }
        RA_ASSERT(ra_codeword_gen + ra_code_length * RA_BITCOUNT == codeword);
    }

    for (int word = 0; word < ra_data_length; ++word) {
        uint16_t bits = 0;
        for (int lane = 0; lane < RA_BITCOUNT; ++lane) {
            bits |= static_cast<uint16_t>(w.softData[word][lane] < 0.0f) << lane;
        }
        data[word] = bits;
    }
}
