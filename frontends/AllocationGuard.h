#pragma once

#include <cstddef>
#include <memory>
#include <new>

// The signal chain cannot run without its buffers: an allocation that fails
// prints one line naming the block on standard output and ends the process
// with status 1.
template <typename T> std::unique_ptr<T[]> allocateOrExit(std::size_t count, const char* blockName);

void exitForAllocationFailure(const char* blockName);

template <typename T> std::unique_ptr<T[]> allocateOrExit(std::size_t count, const char* blockName) {
    std::unique_ptr<T[]> buffer(new (std::nothrow) T[count]);
    if (!buffer) {
        exitForAllocationFailure(blockName);
    }
    return buffer;
}
