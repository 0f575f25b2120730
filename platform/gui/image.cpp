/*
 * Fits a picture's rectangle to the size of its sprite on request and lists the fields that are
 * described by name.
 */
#include "platform/gui/image.h"

#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"

void Image::setNativeSize() {
    auto* rt = get<RectTransform>();
    // With no rectangle or no sprite, the present size stays.
    if (!rt || !sprite) return;
    rt->setSize({sprite->width, sprite->height});
}

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite);
    d.field("color", &Image::color);
    d.field("raycastTarget", &Image::raycastTarget);
    d.field("preserveAspect", &Image::preserveAspect);
    d.field("cornerRadius", &Image::cornerRadius, Ranges::Size);
}
REGISTER_COMPONENT(Image);
