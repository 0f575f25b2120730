#include "stations/MOuse_Down.h"

#include "platform/scene/registry.h"
#include "platform/scene/sprite_renderer.h"
#include "stations/ScoopLanding.h"

int MOuse_Down::scope_value1 = 0;
bool MOuse_Down::isScope = false;

void MOuse_Down::start() { isScope = false; }

// The held look is drawn above the scene (order 100), the rest look among it (order 20).
static void setLook(GameObject* o, const Sprite& look, int order) {
    if (auto* sr = o ? o->get<SpriteRenderer>() : nullptr) {
        sr->sprite = look;
        sr->sortingOrder = order;
    }
}

void MOuse_Down::onPointerDown(const PointerEvent&) {
    isScope = true;
    scope_value1 = scope_value;
    setLook(_object.get(), newsprite, 100);
    showHand(true);
}

void MOuse_Down::onPointerUp(const PointerEvent&) {
    setLook(_object.get(), objectsprite, 20);
    showHand(false);
}

void MOuse_Down::describe(Describe<MOuse_Down>& d) {
    d.field("_object", &MOuse_Down::_object);
    d.field("objectsprite", &MOuse_Down::objectsprite);
    d.field("newsprite", &MOuse_Down::newsprite);
    d.field("scope_value", &MOuse_Down::scope_value);
    d.slot("scope_value1", &MOuse_Down::scope_value1);
    d.slot("isScope", &MOuse_Down::isScope);
}
REGISTER_COMPONENT(MOuse_Down);
