#include "platform/scene/clock.h"

#include <random>

#include "platform/scene/world.h"

double Time::now() { return World::exists() ? World::current().time() : 0.0; }
float Time::deltaTime() { return World::exists() ? World::current().dt() : 0.0f; }
long long Time::frame() { return World::exists() ? World::current().frame() : 0; }

namespace {
std::mt19937& rng() {
    static std::mt19937 r(12345);
    return r;
}
}  // namespace

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(rng());
}

float Random::value() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(rng());
}

void Random::seed(unsigned s) { rng().seed(s); }
