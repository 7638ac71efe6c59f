#pragma once

// FFTW keeps its planner state for the whole process, and fftw_cleanup()
// invalidates every plan still alive. Each owner of a plan holds one of these
// (declared before its plan, so it goes last), and the clean-up runs only
// when the last owner goes. Plans are made and destroyed in the GUI thread
// only, as the planner is not thread-safe.
class SpectogramFftwUser {
public:
    SpectogramFftwUser();
    ~SpectogramFftwUser();
    SpectogramFftwUser(const SpectogramFftwUser&) = delete;
    SpectogramFftwUser& operator=(const SpectogramFftwUser&) = delete;
};
