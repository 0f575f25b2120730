// What the page around the game may ask it, through Module.ccall: the active scene (or
// another one), where an object is on screen (as the replays find their targets), and the
// saved integers. The browser test and bench/web_frames.cjs drive the game with them.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/replay.h"
#include "platform/scene.h"
#include "platform/world.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* plimbo_scene() {
    static std::string name;
    name = Scenes::activeName();
    return name.c_str();
}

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

// Asks for a scene as the game does (it loads at the start of the next frame).
EMSCRIPTEN_KEEPALIVE void plimbo_load(const char* scene) { Scenes::load(std::string(scene)); }

EMSCRIPTEN_KEEPALIVE int plimbo_get_pref(const char* key) { return Prefs::getInt(key); }
EMSCRIPTEN_KEEPALIVE void plimbo_set_pref(const char* key, int value) { Prefs::setInt(key, value); }
}
