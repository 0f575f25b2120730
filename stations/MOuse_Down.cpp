#include "stations/MOuse_Down.h"

#include "platform/registry.h"
#include "platform/sprite_renderer.h"
#include "stations/ScoopLanding.h"

int MOuse_Down::scope_value1 = 0;
bool MOuse_Down::isScope = false;

void MOuse_Down::start() { isScope = false; }

void MOuse_Down::onPointerDown(const PointerEvent&) {
    isScope = true;
    scope_value1 = scope_value;
    if (_object)
        if (auto* sr = _object->get<SpriteRenderer>()) {
            sr->sprite = newsprite;
            sr->sortingOrder = 100;
        }
    showHand(true);
}

void MOuse_Down::onPointerUp(const PointerEvent&) {
    if (_object)
        if (auto* sr = _object->get<SpriteRenderer>()) {
            sr->sprite = objectsprite;
            sr->sortingOrder = 20;
        }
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
