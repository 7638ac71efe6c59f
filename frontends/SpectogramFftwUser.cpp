/*
 * Counts live users without a lock; the last one to go triggers fftw_cleanup().
 */
#include "frontends/SpectogramFftwUser.h"

#include <fftw3.h>

namespace {
int g_users = 0;
} // namespace

SpectogramFftwUser::SpectogramFftwUser() {
    ++g_users;
}

SpectogramFftwUser::~SpectogramFftwUser() {
    if (--g_users == 0) {
        fftw_cleanup();
    }
}
