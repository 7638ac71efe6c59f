/*
 * Reports the failed condition on stderr and flushes it before abort() ends the process.
 */
#include "racoder/ra_assert.h"

#include <cstdio>
#include <cstdlib>

void ra_assert_failed(const char* conditionText, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: Assertion `%s' failed.\n", file, line, conditionText);
    std::fflush(stderr);
    std::abort();
}
