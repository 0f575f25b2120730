// Helpers for the tests that play the scoop scenes.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/audio.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/particle_effect.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "support/test_world.h"

namespace scoop {

// The button-sound player that the main menu would have left alive, with one clip.
inline void addButtonSoundPlayer(TestWorld& w) {
    w.fixture(R"({ "objects": [{ "name": "BtnSoundManager", "components": [
        { "type": "AudioSource" }, { "type": "BtnSoundManager", "_BtnSoundList": ["btn_pop"] } ] }] })");
}
inline int buttonSounds() { return Audio::playCount("btn_pop"); }
inline int landingSounds() { return Audio::playCount("scoop_land"); }

// The name of the sprite on an object's sprite renderer ("" for none).
inline std::string spriteOf(TestWorld& w, const std::string& path) {
    auto* sr = w.comp<SpriteRenderer>(path);
    return sr && sr->sprite ? sr->sprite->name : "";
}

inline bool handShown(TestWorld& w) {
    auto* img = w.comp<Image>("Canvas/hand");
    return img && img->enabled();
}

inline ParticleEffect* burst(TestWorld& w) { return w.comp<ParticleEffect>("hit"); }

// True once a load of `scene` has been asked for: it is loaded or about to be, or, while
// the scene is not in the build list, the request was refused with its log line.
inline bool loadAsked(TestWorld& w, const std::string& scene) {
    if (w.scene() == scene) return true;
    if (w.world().scenes().buildIndex(scene) >= 0) return w.world().scenes().hasPending();
    for (auto& l : Log::lines())
        if (l.text.find("scene \"" + scene + "\" is not in the build list") != std::string::npos) return true;
    return false;
}

inline void expectAt(GameObject* o, Vec3 p) {
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->position().x, p.x, 1e-3f);
    EXPECT_NEAR(o->position().y, p.y, 1e-3f);
}

}  // namespace scoop
