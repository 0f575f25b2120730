/*
 * Reads game time from the current world, or zeros when there is none, and draws random numbers
 * from one shared generator or from named ones. A named generator is made at its first draw from
 * g_seed and the hash of its name, and is dropped when seed is called.
 */
#include "platform/scene/clock.h"

#include <cstdint>
#include <map>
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
unsigned g_seed = 12345;
std::map<std::string, std::mt19937>& streams() {
    static std::map<std::string, std::mt19937> s;
    return s;
}
// The same on every platform (std::hash is not).
std::uint32_t nameHash(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}
}  // namespace

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends, so range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(rng());
}

float Random::value() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(rng());
}

int Random::range(const std::string& stream, int lo, int hi) {
    if (hi <= lo) return lo;
    auto it = streams().find(stream);
    if (it == streams().end()) {
        // Seeding from these two values alone makes the sequence independent of when the stream is
        // first used.
        std::seed_seq seq{g_seed, nameHash(stream)};
        it = streams().emplace(stream, std::mt19937(seq)).first;
    }
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(it->second);
}

void Random::seed(unsigned s) {
    rng().seed(s);
    g_seed = s;
    // Each stream is built again from the new g_seed at its next draw.
    streams().clear();
}
