/*
 * Registers the Text component and describes its fields by name, with ranges for the text's
 * length, the font size and the outline width.
 */
#include "platform/gui/text.h"

#include "platform/scene/registry.h"

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text, Range{0, 1000, "characters"});
    d.field("fontSize", &Text::fontSize, Range{1, 1000});
    d.field("color", &Text::color);
    d.field("align", &Text::align);
    d.field("bold", &Text::bold);
    d.field("outline", &Text::outline);
    d.field("outlineWidth", &Text::outlineWidth, Range{0, 100});
}
REGISTER_COMPONENT(Text);
