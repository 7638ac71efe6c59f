/*
 * Prints the block's name and exits; allocateOrExit relies on it not returning.
 */
#include "frontends/AllocationGuard.h"

#include <cstdio>
#include <cstdlib>

void exitForAllocationFailure(const char* blockName) {
    std::printf("COULD NOT ALLOCATE MEMORY FOR %s\n", blockName);
    std::fflush(stdout);
    std::exit(1);
}
