// What the page around the game may ask it, through Module.ccall: the active scene (or
// another one), the size it draws at, where an object is on screen (as the replays find
// their targets) and the text it shows, how often a sound was started, and the saved
// integers; and it may have the current frame saved as a photo. The browser test and
// bench/web_frames.cjs drive the game with them.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/app/replay.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/gui/text.h"
#include "platform/os/prefs.h"
#include "platform/outside/gallery.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* plimbo_scene() {
    static std::string name;
    name = Scenes::activeName();
    return name.c_str();
}

// "WxH": the pixels the game draws into.
EMSCRIPTEN_KEEPALIVE const char* plimbo_screen() {
    static std::string size;
    size = std::to_string(World::current().screenWidth()) + "x" + std::to_string(World::current().screenHeight());
    return size.c_str();
}

// How many times the clip of that name was started (the newest starts the sound system keeps).
EMSCRIPTEN_KEEPALIVE int plimbo_played(const char* clip) { return Audio::playCount(clip); }

// "x,y" in canvas pixels, or "" when the object is missing or hidden.
EMSCRIPTEN_KEEPALIVE const char* plimbo_where(const char* path) {
    static std::string out;
    out.clear();
    try {
        Vec2 p = Replay::screenPoint(World::current(), path, "page");
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f,%.1f", p.x, p.y);
        out = buf;
    } catch (const ReplayError& e) {
        Log::engine(std::string("page asked for ") + path + ": " + e.what());
    }
    return out.c_str();
}

// The text an object shows, as a player reads it; "" when it is missing or shows none.
EMSCRIPTEN_KEEPALIVE const char* plimbo_text(const char* path) {
    static std::string out;
    out.clear();
    if (!World::exists()) return out.c_str();
    GameObject* o = World::current().findPath(path);
    if (Text* t = o && o->activeInHierarchy() ? o->get<Text>() : nullptr) out = t->text;
    return out.c_str();
}

// Asks for a scene as the game does (it loads at the start of the next frame).
EMSCRIPTEN_KEEPALIVE void plimbo_load(const char* scene) { Scenes::load(std::string(scene)); }

EMSCRIPTEN_KEEPALIVE int plimbo_get_pref(const char* key) { return Prefs::getInt(key); }
EMSCRIPTEN_KEEPALIVE void plimbo_set_pref(const char* key, int value) { Prefs::setInt(key, value); }

// Saves the frame drawn at the end of this frame as the game's photo button does, as NAME_N.png
// in the album "Page". 0 when the scene has no component to run the save on.
EMSCRIPTEN_KEEPALIVE int plimbo_test_save_photo(const char* name) {
    for (GameObject* o : World::current().roots())
        if (!o->components().empty()) {
            o->components().front()->startRoutine(Gallery::saveScreenshot(name, "Page", false));
            return 1;
        }
    Log::error("engine: the page asked for a photo, but the scene has nothing to save it with");
    return 0;
}
}
