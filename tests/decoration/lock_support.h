// Reward-locked items on a fixture: a shelf with one item of each lock component, each item's
// own button hiding its own target, in a stand-in scene of the given name ("Decoration" or
// any other) with the game's sprites.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "decoration/RewardLock.h"
#include "platform/os/prefs.h"
#include "platform/scene/rect_transform.h"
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

// The lock badge on the item's lower right corner, poking out past it by 40 % of its size: at
// the scale the lock asks for, unless that would make it larger than RewardLock::kBadgeShare
// of the item's smaller side (then that large), so the item's picture stays in view.
inline void expectBadgeOnTheCorner(GameObject* item, GameObject* icon, float asked) {
    ASSERT_NE(icon, nullptr);
    auto* image = icon->get<Image>();
    ASSERT_TRUE(image && image->sprite);
    Vec2 size = item->get<RectTransform>()->size();
    float side = std::min(size.x, size.y), native = std::max(image->sprite->width, image->sprite->height);
    float scale = std::min(asked, RewardLock::kBadgeShare * side / native), badge = native * scale;
    EXPECT_NEAR(icon->localScale.x, scale, 1e-4f) << item->name;
    EXPECT_EQ(icon->localScale.x, icon->localScale.y);
    EXPECT_LE(badge, RewardLock::kBadgeShare * side + 1e-3f);
    EXPECT_NEAR(icon->localPosition.x, size.x / 2 - 0.1f * badge, 1e-3f) << item->name;
    EXPECT_NEAR(icon->localPosition.y, -(size.y / 2 - 0.1f * badge), 1e-3f) << item->name;
}

}  // namespace locks
