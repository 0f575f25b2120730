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
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "support/test_world.h"

namespace scoop {

// The button-sound player that the main menu would have left alive, with one clip.
inline void addButtonSoundPlayer(TestWorld& w) {
    w.fixture(R"({ "objects": [{ "name": "BtnSoundManager", "components": [
        { "type": "AudioSource" }, { "type": "BtnSoundManager", "_BtnSoundList": ["btn_pop"] } ] }] })");
}
// A scoop scene as the base choice leaves it: the product picked, then the base variant,
// with the button-sound player of the menu alive.
inline void openStation(TestWorld& w, const std::string& scene, int product, int variant) {
    _Selection::scene_value = product;
    Cone_Seelction::coneCube_value = variant;
    w.load(scene);
    addButtonSoundPlayer(w);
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

// Home of the scoop cone scenes: the button sound alone, the menu asked for 1 s later.
inline void expectHomeAfterOneSecondWithoutBurst(TestWorld& w) {
    int sounds = buttonSounds(), bursts = burst(w)->playCount();
    w.tap("Canvas/Home");
    EXPECT_EQ(buttonSounds(), sounds + 1);
    EXPECT_EQ(burst(w)->playCount(), bursts);
    w.advance(0.9);
    EXPECT_FALSE(loadAsked(w, "Main_Page"));
    w.advance(0.15);
    EXPECT_TRUE(loadAsked(w, "Main_Page"));
}

// Next of the scoop cone scenes: sound and burst at Next, and the decoration scene asked
// for in the frame of the click, not before.
inline void expectNextInTheFrameOfThePress(TestWorld& w) {
    int sounds = buttonSounds(), bursts = burst(w)->playCount();
    w.press("Canvas/Next");
    EXPECT_FALSE(loadAsked(w, "Decoration"));
    w.release();  // the click
    EXPECT_TRUE(loadAsked(w, "Decoration"));
    EXPECT_EQ(buttonSounds(), sounds + 1);
    EXPECT_EQ(burst(w)->playCount(), bursts + 1);
    Vec3 next = w.obj("Canvas/Next")->position();
    EXPECT_NEAR(burst(w)->lastPlayPosition().x, next.x, 1e-3f);
    EXPECT_NEAR(burst(w)->lastPlayPosition().y, next.y, 1e-3f);
}

inline void expectAt(GameObject* o, Vec3 p) {
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->position().x, p.x, 1e-3f);
    EXPECT_NEAR(o->position().y, p.y, 1e-3f);
}

}  // namespace scoop
