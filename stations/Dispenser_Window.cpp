/*
 * Empties the dispenser window when the cone enters this trigger while MOuse_Down::isScope is set.
 */
#include "stations/Dispenser_Window.h"

#include "platform/physics2d/collider2d.h"
#include "platform/scene/registry.h"
#include "platform/scene/sprite_renderer.h"
#include "stations/MOuse_Down.h"

void Dispenser_Window::onTriggerEnter(Collider2D* other) {
    // The cone (tagged "Player") takes the scoop picked in this visit.
    if (!other || other->gameObject()->tag != "Player" || !MOuse_Down::isScope) return;
    // Clears just the sprite and leaves the window object active, so a new sprite is enough to
    // fill it.
    if (auto* sr = window ? window->get<SpriteRenderer>() : nullptr) sr->sprite = nullptr;
}

void Dispenser_Window::describe(Describe<Dispenser_Window>& d) { d.field("window", &Dispenser_Window::window); }
REGISTER_COMPONENT(Dispenser_Window);
