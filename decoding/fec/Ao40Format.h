#pragma once

#include "decoding/fec/CcsdsReedSolomon.h"
#include "decoding/fec/ConvolutionalCode.h"

#include <cstddef>

// Geometry of the two AO-40 frame formats. Both carry Reed-Solomon
// codewords, byte-interleaved, scrambled and convolutionally encoded; the
// encoded symbols sit in a block interleaver whose elements are written row
// by row: element e lies at frame bit firstColumn + rowBits × (e mod rows)
// + ⌊e / rows⌋ (bits numbered from the most significant bit of byte 0).
// The first syncElements elements, and any bits the interleaver leaves
// out, carry the sync vector or nothing and are never read.
struct Ao40Format {
    size_t frameBytes;
    size_t dataBytes;
    int codewordCount;
    int interleaverRows;
    int rowBits;
    int firstColumn;
    int syncElements;
    const char* viterbiFailureText;

    size_t payloadBytes() const { return codewordCount * CcsdsReedSolomon::CODEWORD_BYTES; }
    size_t encodedSymbols() const { return 2 * (8 * payloadBytes() + ConvolutionalCode::TAIL_BITS); }
    size_t symbolPosition(size_t symbol) const {
        const size_t element = symbol + syncElements;
        return firstColumn + rowBits * (element % interleaverRows) + element / interleaverRows;
    }

    static const Ao40Format ao40;
    static const Ao40Format ao40Short;
};

// "AO40" has 65 rows of 80 bits whose first bit belongs to the sync vector,
// and leaves 3 interleaver bits after the 5132 symbols unused. "AO40Short"
// has 52 rows of 51 bits whose first 80 elements are the sync vector, and
// leaves frame bits 2652 to 2663 unused.
// clang-format off
//                                   frameBytes dataBytes codewords rows rowBits firstColumn syncElements
inline constexpr Ao40Format Ao40Format::ao40 =
                                    {650,       256,      2,        65,  80,     1,          0,
                                     "ao40_create_viterbi failed"};
inline constexpr Ao40Format Ao40Format::ao40Short =
                                    {333,       128,      1,        52,  51,     0,          80,
                                     "ao40short_create_viterbi failed"};
// clang-format on
