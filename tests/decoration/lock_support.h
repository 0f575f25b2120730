// Reward-locked items on a fixture: a shelf with one item of each lock component, each item's
// own button hiding its own target, in a stand-in scene of the given name ("Decoration" or
// any other) with the game's sprites.
#pragma once
#include <string>

#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/os/prefs.h"
#include "platform/scene/world.h"
#include "shell/shell_support.h"
#include "support/test_world.h"

namespace locks {

struct Kind {
    const char* component;
    const char* item;  // path of the item in the fixture
    int overlay;       // child index of the lock overlay
    float scaleInDecoration, scaleElsewhere;
    const char* target;  // what the item's own button hides
};
inline const Kind kKinds[] = {
    {"RewardLockRemover", "Canvas/Shelf/Plain", 0, 1, 2, "Canvas/Target0"},
    {"RewardFinalRemover", "Canvas/Shelf/OneChild", 1, 2, 2, "Canvas/Target1"},
    {"RewardFinal", "Canvas/Shelf/TwoChildren", 1, 1, 1, "Canvas/Target2"},
};
inline void PrintTo(const Kind& k, std::ostream* os) { *os << k.component; }

// The shelf; `shelf` names the items' parent (it is part of their unlock keys).
inline std::string shelfJson(const std::string& shelf = "Shelf") {
    auto target = [](const std::string& n, int x) {
        return R"({ "name": ")" + n + R"(", "rect": { "anchor": [0.5, 1], "size": [80, 80] }, "position": [)" + std::to_string(x) +
               R"(, -100], "components": [{ "type": "Image" }, { "type": "Close_Panel", "panel": "Canvas/)" + n + R"(" }] })";
    };
    auto own = [](const std::string& t) {
        return R"({ "type": "Button", "onClick": [{ "target": "Canvas/)" + t + R"(", "component": "Close_Panel", "method": "Close_Fun" }] })";
    };
    return R"({ "objects": [ { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [ )" + target("Target0", -300) + ", " +
           target("Target1", 0) + ", " + target("Target2", 300) + R"(,
      { "name": ")" + shelf + R"(", "rect": { "anchor": [0.5, 0.5], "size": [1000, 400] }, "children": [
        { "name": "Plain", "rect": { "anchor": [0.5, 0.5], "size": [200, 240] }, "position": [-330, 0], "components": [
            { "type": "Image", "sprite": "star_full" }, )" + own("Target0") + R"(, { "type": "RewardLockRemover" } ] },
        { "name": "OneChild", "rect": { "anchor": [0.5, 0.5], "size": [200, 240] }, "position": [0, 0], "components": [
            { "type": "Image", "sprite": "card" }, )" + own("Target1") + R"(, { "type": "RewardFinalRemover" } ], "children": [
          { "name": "Look", "rect": { "anchor": [0.5, 0.5], "size": [150, 150] }, "components": [{ "type": "Image", "sprite": "tick", "raycastTarget": false }] } ] },
        { "name": "TwoChildren", "rect": { "anchor": [0.5, 0.5], "size": [200, 240] }, "position": [330, 0], "components": [
            { "type": "Image", "sprite": "card" }, )" + own("Target2") + R"(, { "type": "RewardFinal" } ], "children": [
          { "name": "Look", "rect": { "anchor": [0.5, 0.5], "size": [150, 150] }, "components": [{ "type": "Image", "sprite": "star_empty", "raycastTarget": false }] },
          { "name": "Veil", "rect": { "anchor": [0.5, 0.5], "size": [200, 240] }, "components": [{ "type": "Image", "color": "#6b3a5a66" }] } ] } ] } ] } ] })";
}

inline GameObject* overlayOf(TestWorld& w, const Kind& k) { return w.obj(k.item)->child(k.overlay); }
inline GameObject* iconOf(TestWorld& w, const Kind& k) {
    GameObject* o = overlayOf(w, k);
    return o ? o->child(0) : nullptr;
}

// The item's look: its own button, the overlay's button and image, the icon's image.
struct Look {
    bool own, overlayButton, overlayImage, icon;
    bool operator==(const Look&) const = default;
};
inline void PrintTo(const Look& l, std::ostream* os) {
    *os << "own " << l.own << ", overlay button " << l.overlayButton << ", overlay image " << l.overlayImage << ", icon " << l.icon;
}
inline Look lookOf(TestWorld& w, const Kind& k) {
    GameObject* overlay = overlayOf(w, k);
    GameObject* icon = iconOf(w, k);
    return {w.comp<Button>(k.item)->enabled(), overlay->get<Button>()->enabled(), overlay->get<Image>()->enabled(),
            icon->get<Image>()->enabled()};
}
inline const Look kLocked{false, true, true, true};
inline const Look kUnlocked{true, false, false, false};

}  // namespace locks
