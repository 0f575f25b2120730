#include "decoration/RewardLock.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/os/prefs.h"
#include "platform/outside/ads.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/world.h"
#include "services/AdManager.h"

void RewardLock::build(int made, bool sized, bool dressOverlay, float iconScale) {
    GameObject* item = gameObject();
    const int i = overlayIndex_;
    // The children the scene gives the item: the made objects then land at the overlay's
    // index and after it.
    const int own = i + 2 - made;
    GameObject* sceneOverlay = made < 2 ? item->child(i) : nullptr;
    if (item->childCount() != own || (made < 2 && (!sceneOverlay || !sceneOverlay->get<Image>()))) {
        // The scene gave the item another layout: leave it as it is, usable.
        Log::error("lock on \"" + item->path() + "\": the item needs exactly " + std::to_string(own) +
                   " child object(s) of its own" + (made < 2 ? ", the last with an image" : "") + "; it stays unlocked");
        return;
    }
    for (int n = 0; n < made; ++n) {
        GameObject* o = Objects::create("Image");
        auto* rt = o->add<RectTransform>();
        if (sized) rt->sizeDelta = {100, 100};
        o->add<Image>();
        o->setParent(item, false);
    }
    GameObject* overlay = item->child(i);
    GameObject* icon = item->child(i + 1);
    built_ = true;
    icon->setParent(overlay, false);

    Sprite lock;
    try {
        lock = Assets::sprite("icon");
    } catch (const AssetError& e) {
        Log::error(std::string("lock icon: ") + e.what());
    }
    if (auto* own = item->get<Button>()) own->setEnabled(false);

    auto* overlayImage = overlay->get<Image>();
    if (dressOverlay) {
        if (auto* itemImage = item->get<Image>()) overlayImage->sprite = itemImage->sprite;
        auto* itemRect = item->get<RectTransform>();
        auto* overlayRect = overlay->get<RectTransform>();
        if (itemRect && overlayRect) overlayRect->setSize(itemRect->size());
        overlayImage->color = {1, 1, 1, 0};
    }
    if (auto* iconImage = icon->get<Image>()) {
        if (lock) {
            iconImage->sprite = lock;
            iconImage->setNativeSize();
        }
    }
    // The badge sits on the item's lower right corner, clear of the item's picture: at most
    // the scale the component asks for, and at most kBadgeShare of the item's smaller side.
    float scale = iconScale;
    Vec3 at{50, -50, 0};
    auto* itemRect = item->get<RectTransform>();
    if (itemRect && lock) {
        Vec2 size = itemRect->size();
        float side = std::min(size.x, size.y), native = float(std::max(lock->width, lock->height));
        if (side > 0 && native > 0) {
            scale = std::min(iconScale, kBadgeShare * side / native);
            float badge = native * scale;
            at = {size.x / 2 - 0.1f * badge, -(size.y / 2 - 0.1f * badge), 0};
        }
    }
    icon->localPosition = at;
    icon->localScale = {scale, scale, scale};

    auto* button = overlay->add<Button>();
    Ref<RewardLock> self(this);
    button->clicked.subscribe([self] {
        if (self) self->myFunctionForOnClickEvent();
    });
}

void RewardLock::start() {
    if (!built_) return;  // a layout without a lock (logged by the build step)
    GameObject* item = gameObject();
    const int i = overlayIndex_;
    auto* own = item->get<Button>();
    GameObject* overlay = item->child(i);
    GameObject* icon = overlay ? overlay->child(0) : nullptr;
    auto setOn = [](Component* c, bool on) {
        if (c) c->setEnabled(on);
    };
    // Without adverts there is no video to watch: every locked item is open (nothing stored).
    if (!advertsOn() || Prefs::getInt(AdManager::unlockKey(item)) == 1) {
        setOn(own, true);
        if (item->childCount() > i) {
            setOn(overlay->get<Button>(), false);
            setOn(overlay->get<Image>(), false);
            if (icon) setOn(icon->get<Image>(), false);
        }
        isOnePurchased = true;
    } else if (built_) {
        setOn(own, false);
        if (overlay) setOn(overlay->get<Button>(), true);
        if (icon) setOn(icon->get<Image>(), true);
        isOnePurchased = false;
    }
}

void RewardLock::myFunctionForOnClickEvent() {
    // Once unlocked, a call from elsewhere must not ask for another video.
    if (isOnePurchased) return;
    if (AdManager* ad = AdManager::Instance.get()) ad->ShowRewardedVedio(gameObject(), overlayIndex_);
    else Log::error("lock on \"" + gameObject()->path() + "\": no ad manager to ask for a video");
}
