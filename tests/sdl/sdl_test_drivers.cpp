// The SDL platform's tests run on SDL's dummy video and audio drivers unless
// the environment names others: no display and no sound card are needed, and
// the dummy audio device plays in real time like a real one.
#include <cstdlib>

namespace {
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
