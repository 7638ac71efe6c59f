/*
 * Finds the data length by doubling from 4: 514 bytes have quarter 128, giving 128 words.
 */
#include "racoder/RaFrameLayout.h"

#include "racoder/ra_config.h"

int RaFrameLayout::dataLengthForFrame(size_t frameBytes) {
    const size_t quarter = frameBytes / 4;
    size_t dataLength = 4;
    while (dataLength * 2 <= quarter && dataLength < RA_MAX_DATA_LENGTH) {
        dataLength *= 2;
    }
    return static_cast<int>(dataLength);
}
