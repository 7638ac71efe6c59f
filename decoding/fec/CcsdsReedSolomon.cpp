#include "decoding/fec/CcsdsReedSolomon.h"

#include "decoding/fec/GaloisField256.h"

#include <algorithm>
#include <array>

// Codeword byte j is the coefficient of x^(159 - j): the first byte is the
// highest power, the implied leading zeros change nothing.

namespace {

using GF = GaloisField256;

constexpr int ROOTS = static_cast<int>(CcsdsReedSolomon::PARITY_BYTES);
constexpr int CORRECTABLE = ROOTS / 2;
constexpr int LAST_DEGREE = static_cast<int>(CcsdsReedSolomon::CODEWORD_BYTES) - 1;

// Polynomial with coefficients in increasing powers of x.
using Polynomial = std::array<uint8_t, ROOTS + 1>;

// Logarithm of the root β^(112 + i).
int rootLog(int i) {
    return GF::modOrder(CcsdsReedSolomon::ROOT_STEP * (CcsdsReedSolomon::FIRST_ROOT + i));
}

// g(x) = ∏ (x + β^(112 + i)), coefficient of x^i at index i.
struct Generator {
    Polynomial coefficient{};

    Generator() {
        coefficient[0] = 1;
        for (int i = 0; i < ROOTS; ++i) {
            const uint8_t root = GF::power(rootLog(i));
            for (int j = i + 1; j > 0; --j) {
                coefficient[j] = coefficient[j - 1] ^ GF::multiply(coefficient[j], root);
            }
            coefficient[0] = GF::multiply(coefficient[0], root);
        }
    }
};

const Generator& generator() {
    static const Generator table;
    return table;
}

// in(x) · x^32 mod g(x), coefficient of x^i at index i: the parity of a
// data block, and zero exactly for a codeword.
Polynomial remainderTimesX32(size_t count, const uint8_t* in) {
    const Generator& g = generator();
    Polynomial remainder{};
    for (size_t k = 0; k < count; ++k) {
        const uint8_t feedback = in[k] ^ remainder[ROOTS - 1];
        for (int i = ROOTS - 1; i > 0; --i) {
            remainder[i] = remainder[i - 1] ^ GF::multiply(feedback, g.coefficient[i]);
        }
        remainder[0] = GF::multiply(feedback, g.coefficient[0]);
    }
    return remainder;
}

uint8_t evaluate(const Polynomial& p, int degree, uint8_t x) {
    uint8_t value = 0;
    for (int i = degree; i >= 0; --i) {
        value = GF::multiply(value, x) ^ p[i];
    }
    return value;
}

// Berlekamp-Massey: the shortest error locator Λ(x) that generates the
// syndromes. Returns its degree (the number of errors it claims).
int errorLocator(const Polynomial& syndromes, Polynomial& locator) {
    Polynomial previous{};
    locator.fill(0);
    locator[0] = 1;
    previous[0] = 1;
    int degree = 0;
    int shift = 1;
    uint8_t previousDiscrepancy = 1;
    for (int r = 0; r < ROOTS; ++r) {
        uint8_t discrepancy = syndromes[r];
        for (int i = 1; i <= degree; ++i) {
            discrepancy ^= GF::multiply(locator[i], syndromes[r - i]);
        }
        if (discrepancy == 0) {
            ++shift;
            continue;
        }
        const uint8_t scale = GF::divide(discrepancy, previousDiscrepancy);
        const Polynomial before = locator;
        for (int i = shift; i <= ROOTS; ++i) {
            locator[i] ^= GF::multiply(scale, previous[i - shift]);
        }
        if (2 * degree <= r) {
            degree = r + 1 - degree;
            previous = before;
            previousDiscrepancy = discrepancy;
            shift = 1;
        } else {
            ++shift;
        }
    }
    return degree;
}

} // namespace

void CcsdsReedSolomon::encode(uint8_t* codeword) {
    const Polynomial remainder = remainderTimesX32(DATA_BYTES, codeword);
    for (int k = 0; k < ROOTS; ++k) {
        codeword[DATA_BYTES + k] = remainder[ROOTS - 1 - k];
    }
}

int CcsdsReedSolomon::decode(uint8_t* codeword) {
    // The syndromes S_i = c(β^(112 + i)) follow from the much shorter
    // remainder r(x) = c(x) · x^32 mod g(x), since g vanishes at every root:
    // S_i = r(β^(112 + i)) / β^(32 (112 + i)).
    const Polynomial remainder = remainderTimesX32(CODEWORD_BYTES, codeword);
    if (std::all_of(remainder.begin(), remainder.end(), [](uint8_t value) { return value == 0; })) {
        return 0;
    }
    Polynomial syndromes{};
    for (int i = 0; i < ROOTS; ++i) {
        const uint8_t value = evaluate(remainder, ROOTS - 1, GF::power(rootLog(i)));
        syndromes[i] = GF::multiply(value, GF::power(-ROOTS * rootLog(i)));
    }

    Polynomial locator;
    const int errorCount = errorLocator(syndromes, locator);
    if (errorCount > CORRECTABLE) {
        return -1;
    }

    // Chien search over the 160 real positions: an error at the power d has
    // the locator X = β^d, and Λ(X^-1) = 0. Λ(0) = 1, so it has at most
    // errorCount roots.
    std::array<int, CORRECTABLE> errorDegrees{};
    int found = 0;
    for (int d = 0; d <= LAST_DEGREE && found < errorCount; ++d) {
        if (evaluate(locator, errorCount, GF::power(-ROOT_STEP * d)) == 0) {
            errorDegrees[found++] = d;
        }
    }
    // Fewer roots among the real positions: the errors are not where a
    // codeword of this code can have them.
    if (found != errorCount) {
        return -1;
    }

    // Forney: e = X^(1 - 112) · Ω(X^-1) / Λ'(X^-1), with Ω = S · Λ mod x^32.
    Polynomial evaluator{};
    for (int i = 0; i < ROOTS; ++i) {
        for (int j = 0; j <= std::min(i, errorCount); ++j) {
            evaluator[i] ^= GF::multiply(locator[j], syndromes[i - j]);
        }
    }
    Polynomial derivative{};
    for (int i = 1; i <= errorCount; i += 2) {
        derivative[i - 1] = locator[i];
    }
    std::array<uint8_t, CORRECTABLE> magnitudes{};
    for (int k = 0; k < found; ++k) {
        const int d = errorDegrees[k];
        const uint8_t inverse = GF::power(-ROOT_STEP * d);
        const uint8_t denominator = evaluate(derivative, errorCount - 1, inverse);
        if (denominator == 0) {
            return -1;
        }
        const uint8_t numerator = GF::multiply(GF::power(ROOT_STEP * d * (1 - FIRST_ROOT)),
                                               evaluate(evaluator, ROOTS - 1, inverse));
        magnitudes[k] = GF::divide(numerator, denominator);
    }
    for (int k = 0; k < found; ++k) {
        codeword[LAST_DEGREE - errorDegrees[k]] ^= magnitudes[k];
    }
    return found;
}
