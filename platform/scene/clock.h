// Game time. The loop advances it once a frame: by the real frame time in a window, by a
// fixed 1/60 s headless and in tests.
#pragma once
#include <string>

class Time {
public:
    static double now();        // seconds of game time since the world was made
    static float deltaTime();   // duration of the current frame
    static long long frame();   // number of the current frame
};

// Integer random numbers in a half-open range, seedable for repeatable runs.
class Random {
public:
    static int range(int minInclusive, int maxExclusive);
    static float value();  // [0, 1)
    // From a sequence of its own, by name, seeded with the rest: draws elsewhere do not move
    // it, so what it picks repeats in a seeded run whatever else the run draws.
    static int range(const std::string& stream, int minInclusive, int maxExclusive);
    static void seed(unsigned s);
};
