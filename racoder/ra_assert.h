#pragma once

// Precondition check that stays active in every build type: a violated
// length would otherwise let the decoder run past its working storage.
// The message carries the condition's source text.
#define RA_ASSERT(condition)                                                                                 \
    ((condition) ? static_cast<void>(0) : ra_assert_failed(#condition, __FILE__, __LINE__))

[[noreturn]] void ra_assert_failed(const char* conditionText, const char* file, int line);
