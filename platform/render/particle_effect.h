// A burst of particles from the object's world position; child effects play along. A burst
// with a sound plays it once each time it is played (a one-shot, so bursts may overlap).
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

struct Particle {
    Vec3 pos, vel;
    float age = 0, life = 1, size = 0.2f, spin = 0, angle = 0;
    Color color;
};

class ParticleEffect : public Component {
public:
    ParticleEffect() { kind_ = ParticleKind; }
    int count = 24;
    float lifetime = 0.8f;
    float speed = 3.0f;        // world units per second
    float speedJitter = 0.5f;  // fraction
    float spreadDegrees = 360; // around straight up
    float gravity = -4.0f;
    float startSize = 0.35f;   // world units
    float endSize = 0.05f;
    std::vector<Color> colors{{1, 0.6f, 0.8f, 1}, {1, 0.9f, 0.4f, 1}, {0.6f, 0.85f, 1, 1}};
    Sprite sprite;             // none: soft round dots
    bool playOnAwake = false;
    bool overlay = true;       // drawn above the user interface
    AudioClip sound;           // none: silent
    float soundVolume = 1;

    void play();      // this effect and its child effects
    void stop();
    bool isPlaying() const { return !particles_.empty(); }
    int playCount() const { return plays_; }
    Vec3 lastPlayPosition() const { return lastPos_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void simulate(float dt);
    void animate(float dt) override { simulate(dt); }  // enabled or not

    void awake() override;
    static void describe(Describe<ParticleEffect>& d);

private:
    void burst();
    std::vector<Particle> particles_;
    int plays_ = 0;
    Vec3 lastPos_;
};
