#include "stations/MOuse_Down.h"

#include "platform/scene/registry.h"
#include "platform/scene/sprite_renderer.h"
#include "stations/DragBase.h"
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

void MOuse_Down::take() {
    isScope = true;
    scope_value1 = scope_value;
    showHeldLook(true);
    showHand(true);
}

void MOuse_Down::letGo() {
    showHeldLook(false);
    showHand(false);
}

void MOuse_Down::showHeldLook(bool on) {
    if (on)
        setLook(_object.get(), newsprite, 100);
    else
        setLook(_object.get(), objectsprite, 20);
}

// A scoop on its way to the cone after a tap is the game's to hold until it has landed.
static bool onItsWay(const MOuse_Down& m) {
    auto* drag = m.get<DragBase>();
    return drag && drag->carrying();
}

void MOuse_Down::onPointerDown(const PointerEvent&) {
    if (!onItsWay(*this)) take();
}

void MOuse_Down::onPointerUp(const PointerEvent&) {
    if (!onItsWay(*this)) letGo();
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
