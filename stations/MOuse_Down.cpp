#include "stations/MOuse_Down.h"

#include "platform/scene/registry.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "stations/DragBase.h"
#include "stations/ScoopLanding.h"
#include "stations/Tap_Target.h"

int MOuse_Down::scope_value1 = 0;
bool MOuse_Down::isScope = false;

// The flag is shared by all instances, so any of them starting clears it.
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

void MOuse_Down::onPointerUp(const PointerEvent& e) {
    if (onItsWay(*this)) return;
    letGo();
    if (get<DragBase>()) return;
    // A source that stays put (a tub) let go over what carries the scoop away (the waffle
    // cone): that goes to the target that takes taps, as after a tap on it and on the target.
    auto* target = Objects::findFirst<Tap_Target>();
    if (!target) return;
    InputSystem& input = InputSystem::of(gameObject()->world());
    for (GameObject* o : Objects::findWithTag("Player"))
        if (auto* carrier = o->get<DragBase>(); carrier && input.releaseLandsOn(o, e.screen)) {
            carrier->carryInto(target->target(), target->towards.get());
            return;
        }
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
