// One set of helpers for the tests that play the shipped station scenes: a station entered
// as the product selection and the base choice leave it (their slots set before the scene
// starts), with the main menu's button-sound player alive as it is in a real run; what it
// played, which pictures it shows, and whether a scene was asked for.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/gui/scroll_view.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/canvas.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "stations/Idle_Hint.h"
#include "support/test_world.h"

namespace station {

// One frame of the 60 frames a second the tests run at.
constexpr double kFrame = 1.0 / 60.0;

// The button-sound player that the main menu would have left alive, with one clip.
inline void addButtonSoundPlayer(TestWorld& w) {
    w.fixture(R"({ "objects": [{ "name": "BtnSoundManager", "components": [
        { "type": "AudioSource" }, { "type": "BtnSoundManager", "_BtnSoundList": ["btn_pop"] } ] }] })");
}

// A station scene as the base choice leaves it: the product picked, then the base variant,
// with the button-sound player of the menu alive.
inline void openStation(TestWorld& w, const std::string& scene, int product, int variant) {
    _Selection::scene_value = product;
    Cone_Seelction::coneCube_value = variant;
    w.load(scene);
    addButtonSoundPlayer(w);
}

// Sounds played by the button-sound player since the last clear of the play records.
inline int buttonSounds() {
    return int(std::count_if(Audio::played().begin(), Audio::played().end(),
                             [](const PlayRecord& r) { return r.source == "BtnSoundManager"; }));
}
inline int landingSounds() { return Audio::playCount("scoop_land"); }

// The name of the sprite on an object's sprite renderer or image ("" for none).
inline std::string spriteOf(TestWorld& w, const std::string& path) {
    auto* sr = w.comp<SpriteRenderer>(path);
    return sr && sr->sprite ? sr->sprite->name : "";
}
inline std::string imageOf(TestWorld& w, const std::string& path) {
    auto* i = w.comp<Image>(path);
    return i && i->sprite ? i->sprite->name : "";
}

inline bool handShown(TestWorld& w) {
    auto* img = w.comp<Image>("Canvas/hand");
    return img && img->enabled();
}

inline ParticleEffect* burst(TestWorld& w) { return w.comp<ParticleEffect>("hit"); }

// Where the idle hint's finger points, and where an object is, in units of the canvas "Canvas".
inline Vec2 fingertipOf(TestWorld& w) {
    auto* rt = w.comp<RectTransform>("Canvas/Hint");
    auto* hint = w.comp<Idle_Hint>("Canvas/Hint");
    return rt->pivotCanvas() + hint->fingertip;
}
inline Vec2 canvasPointOf(TestWorld& w, const std::string& path) {
    auto* canvas = w.comp<Canvas>("Canvas");
    return canvas->screenToCanvas(w.screenOf(path));
}

// True once a load of `scene` has been asked for: it is loaded, or a load is waiting for the
// next frame, or, while the scene is not in the build list, the request was refused with the
// engine's line.
inline bool asked(TestWorld& w, const std::string& scene) {
    if (w.scene() == scene) return true;
    if (w.world().scenes().buildIndex(scene) >= 0) return w.world().scenes().hasPending();
    for (auto& l : Log::lines())
        if (l.text.find("scene \"" + scene + "\" is not in the build list") != std::string::npos) return true;
    return false;
}

// Next of the scoop scenes: sound and burst at Next, and the decoration scene asked for in
// the frame of the click, not before.
inline void expectNextInTheFrameOfThePress(TestWorld& w) {
    int sounds = buttonSounds(), bursts = burst(w)->playCount();
    w.press("Canvas/Next");
    EXPECT_FALSE(asked(w, "Decoration"));
    w.release();  // the click
    EXPECT_TRUE(asked(w, "Decoration"));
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

// The path of flavour button n in a machine's flavour strip.
inline std::string flavour(int n) { return "Canvas/scrol_react1/Content/Row/Flavour" + std::to_string(n); }

// Taps a flavour button, first scrolling the strip to its end or back to its start when the
// button is off screen (the strip stays where it was scrolled between pours).
inline void tapFlavour(TestWorld& w, int n) {
    float x = w.screenOf(flavour(n)).x;
    if (x > float(w.world().screenWidth()) - 60.0f) w.dragTo(flavour(5), flavour(1), 20);
    else if (x < 60.0f) w.dragTo(flavour(4), flavour(8), 20);
    w.tap(flavour(n));
}

}  // namespace station

// A station in a fresh run, entered as above; the log and the play records start empty.
struct Station {
    TestWorld w;

    Station(const std::string& scene, int product, int variant = 0) {
        station::openStation(w, scene, product, variant);
        Log::clear();
        Audio::clearPlayed();
    }

    bool asked(const std::string& scene) { return station::asked(w, scene); }
    int buttonSounds() const { return station::buttonSounds(); }
    int plays(const std::string& clip) const { return Audio::playCount(clip); }
    ParticleEffect* burst() { return station::burst(w); }
    std::string image(const std::string& path) {
        std::string s = station::imageOf(w, path);
        return s.empty() ? "none" : s;
    }
    std::string sprite(const std::string& path) {
        std::string s = station::spriteOf(w, path);
        return s.empty() ? "none" : s;
    }

    static std::string flavour(int n) { return station::flavour(n); }
    void tapFlavour(int n) { station::tapFlavour(w, n); }

    // "paused" while a machine pours (the list does not scroll and no flavour button takes a
    // press), "live" otherwise, "mixed" if the scroll view and the buttons disagree.
    std::string flavourList() {
        bool scroll = w.comp<ScrollView>("Canvas/scrol_react1")->enabled();
        int on = 0, off = 0;
        for (GameObject* o : w.world().findWithTag("Finish")) (o->get<Button>()->enabled() ? on : off)++;
        if (scroll && off == 0 && on == 8) return "live";
        if (!scroll && on == 0 && off == 8) return "paused";
        return "mixed";
    }
};
