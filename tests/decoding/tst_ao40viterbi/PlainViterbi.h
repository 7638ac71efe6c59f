#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The Viterbi procedure state by state and step by step, with the survivor
// choices kept as plain flags: slow, but plainly the procedure. The fast
// decoder must agree with it bit for bit, ties included.
std::vector<uint8_t> plainViterbiDecode(const std::vector<uint8_t>& symbols, size_t dataBits);
