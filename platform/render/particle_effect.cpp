/*
 * Runs bursts of short-lived particles. Playing starts a burst, with its sound if set, on the
 * effects found from the owner; stopping empties their lists. A burst appends to particles still
 * alive, and simulate then ages, moves and resizes them until their life is over. They start at
 * the owner's position and do not follow it afterwards.
 */
#include "platform/render/particle_effect.h"

#include <cmath>
#include <random>

#include "platform/audio/audio.h"
#include "platform/scene/registry.h"

namespace {
// One fixed-seed generator serves all effects, so the values an effect draws depend on which
// bursts ran before it.
std::minstd_rand& prng() {
    static std::minstd_rand r(7);
    return r;
}
float frand() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(prng()); }
}  // namespace

void ParticleEffect::awake() {
    if (playOnAwake) play();
}

void ParticleEffect::play() {
    for (auto* p : owner()->getInChildren<ParticleEffect>(true)) {
        p->burst();
        if (p->sound) Audio::playChunk(p->sound, p->soundVolume, false, -1, p->owner()->name, nullptr);
    }
}

void ParticleEffect::stop() {
    for (auto* p : owner()->getInChildren<ParticleEffect>(true)) p->particles_.clear();
}

void ParticleEffect::burst() {
    ++plays_;
    lastPos_ = owner()->position();
    const float pi = 3.14159265f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.pos = lastPos_;
        // Centred on +y: a spread of 60 gives angles from 60 to 120 degrees.
        float a = (90.0f + (frand() - 0.5f) * spreadDegrees) * pi / 180.0f;
        float sp = speed * (1.0f + (frand() - 0.5f) * 2.0f * speedJitter);
        p.vel = {std::cos(a) * sp, std::sin(a) * sp, 0};
        p.life = lifetime * (0.75f + 0.5f * frand());
        p.size = startSize;
        p.spin = (frand() - 0.5f) * 360.0f;
        // The modulo keeps the index in range should the product round up to the size.
        p.color = colors.empty() ? Color{} : colors[std::size_t(frand() * float(colors.size())) % colors.size()];
        particles_.push_back(p);
    }
}

void ParticleEffect::simulate(float dt) {
    if (particles_.empty()) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y += gravity * dt;
        // Drag, capped so that a long step cannot reverse the velocity: at dt 1 the factor is 0.1,
        // not -0.5.
        p.vel = p.vel * (1.0f - std::min(0.9f, 1.5f * dt));
        p.pos = p.pos + p.vel * dt;
        p.angle += p.spin * dt;
        // Size follows the share of life used, so particles with shorter lives change size faster.
        float k = std::min(1.0f, p.age / p.life);
        p.size = lerpf(startSize, endSize, k);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
    d.field("count", &ParticleEffect::count, Ranges::count(10000));
    d.field("lifetime", &ParticleEffect::lifetime, Range{0, 60});
    d.field("speed", &ParticleEffect::speed, Range{-10000, 10000});
    d.field("speedJitter", &ParticleEffect::speedJitter, Range{0, 10});
    d.field("spreadDegrees", &ParticleEffect::spreadDegrees, Range{0, 360});
    d.field("gravity", &ParticleEffect::gravity, Range{-10000, 10000});
    d.field("startSize", &ParticleEffect::startSize, Range{0, 20});
    d.field("endSize", &ParticleEffect::endSize, Range{0, 20});
    d.field("colors", &ParticleEffect::colors);
    d.field("sprite", &ParticleEffect::sprite);
    d.field("playOnAwake", &ParticleEffect::playOnAwake);
    d.field("overlay", &ParticleEffect::overlay);
    d.field("sound", &ParticleEffect::sound);
    d.field("soundVolume", &ParticleEffect::soundVolume, Ranges::Volume);
}
REGISTER_COMPONENT(ParticleEffect);
