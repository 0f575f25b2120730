/*
 * Copies the current flavour's colour, at every update, onto the image and the sprite renderer
 * this object has.
 */
#include "stations/Pour_Colour.h"

#include "platform/gui/image.h"
#include "platform/scene/registry.h"
#include "platform/scene/sprite_renderer.h"
#include "stations/Layer_active.h"
#include "stations/Layer_activecup.h"
#include "stations/SlotPick.h"

void Pour_Colour::update() {
    // Flavour 2 gives colours[1]. Reading it anew each time lets a new press change the tint
    // without any call to this class.
    const Color* c = oneBased(colours, cup ? Layer_activecup::layer_value : Layer_active::layer_value);
    if (!c) return;
    if (auto* img = get<Image>()) img->color = *c;
    if (auto* sr = get<SpriteRenderer>()) sr->color = *c;
}

void Pour_Colour::describe(Describe<Pour_Colour>& d) {
    d.field("colours", &Pour_Colour::colours);
    d.field("cup", &Pour_Colour::cup);
}
REGISTER_COMPONENT(Pour_Colour);
