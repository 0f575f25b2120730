/*
 * Ties the sprite component's fields to their names in scene data and registers the class; of
 * these fields, only sortingOrder is given a range.
 */
#include "platform/scene/sprite_renderer.h"

#include "platform/scene/registry.h"

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite);
    d.field("sortingOrder", &SpriteRenderer::sortingOrder, Ranges::Order);
    d.field("color", &SpriteRenderer::color);
    d.field("flipX", &SpriteRenderer::flipX);
    d.field("backdrop", &SpriteRenderer::backdrop);
    d.field("band", &SpriteRenderer::band);
}
REGISTER_COMPONENT(SpriteRenderer);
