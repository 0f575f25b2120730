// Reading the one-based choice slots: value v names element v - 1 of an array set in the
// scene. A value of 0 (nothing chosen yet) or one beyond the array names nothing, and the
// reader then leaves its picture as it is; none of this writes to the log.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite_renderer.h"

// The element that one-based `value` names, or nullptr when it names none.
template <class V>
const V* oneBased(const std::vector<V>& list, int value) {
    if (value < 1 || std::size_t(value) > list.size()) return nullptr;
    return &list[std::size_t(value - 1)];
}

// Gives `target`'s sprite renderer the sprite that `value` names in `sprites`; false (and
// nothing changed) when the value names no sprite or there is nothing to draw it on.
inline bool showSprite(GameObject* target, const std::vector<Sprite>& sprites, int value) {
    const Sprite* s = oneBased(sprites, value);
    SpriteRenderer* sr = target ? target->get<SpriteRenderer>() : nullptr;
    if (!s || !sr) return false;
    sr->sprite = *s;
    return true;
}

// Shows the object that `value` names in `objects`; false when it names none.
inline bool showObject(const std::vector<Ref<GameObject>>& objects, int value) {
    const Ref<GameObject>* o = oneBased(objects, value);
    if (!o || !*o) return false;
    (*o)->setActive(true);
    return true;
}
