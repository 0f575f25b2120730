// A shipped station scene in a headless run, entered as the product selection and the base
// choice would enter it (the slots they write are set before the scene starts), with the
// main menu's button-sound player alive as it is in a real run.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/particle_effect.h"
#include "platform/scene.h"
#include "platform/scroll_view.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "support/test_world.h"

struct StationRun {
    TestWorld w;

    StationRun(const std::string& scene, int product, int variant = 0) {
        _Selection::scene_value = product;
        Cone_Seelction::coneCube_value = variant;
        w.load(scene);
        w.fixture(R"({ "objects": [{ "name": "BtnSoundManager", "components": [
            { "type": "AudioSource" }, { "type": "BtnSoundManager", "_BtnSoundList": ["btn_pop"] } ] }] })");
        Log::clear();
        Audio::clearPlayed();
    }

    // The line the engine writes when a scene that is not (yet) in the build list is asked for.
    std::string notListed(const std::string& scene) const {
        return "engine: scene \"" + scene + "\" is not in the build list; staying on \"" + w.scene() + "\"";
    }
    // The scene was asked for: it is on screen, its load waits for the next frame, or the
    // engine refused it because it is not in the build list of the assets under test.
    bool requested(const std::string& scene) {
        if (w.scene() == scene) return true;
        if (w.world().scenes().buildIndex(scene) >= 0) return w.world().scenes().hasPending();
        return Log::count(notListed(scene)) > 0;
    }

    int buttonSounds() const {
        return int(std::count_if(Audio::played().begin(), Audio::played().end(),
                                 [](const PlayRecord& r) { return r.source == "BtnSoundManager"; }));
    }
    int plays(const std::string& clip) const { return Audio::playCount(clip); }
    ParticleEffect* burst() const { return w.comp<ParticleEffect>("hit"); }

    std::string image(const std::string& path) const {
        auto* i = w.comp<Image>(path);
        return i && i->sprite ? i->sprite->name : "none";
    }
    std::string sprite(const std::string& path) const {
        auto* s = w.comp<SpriteRenderer>(path);
        return s && s->sprite ? s->sprite->name : "none";
    }

    static std::string flavour(int n) { return "Canvas/scrol_react1/Content/Flavour" + std::to_string(n); }
    // Taps a flavour button, first scrolling the list to its end when the button is off screen.
    void tapFlavour(int n) {
        if (w.screenOf(flavour(n)).x > float(w.world().screenWidth()) - 60.0f)
            w.dragTo(flavour(5), flavour(1), 20);
        w.tap(flavour(n));
    }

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

// One frame of the 60 frames a second the tests run at.
constexpr double kFrame = 1.0 / 60.0;
