// User-interface text in the game's rounded font, centred in its rectangle.
#pragma once
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Text : public Component {
public:
    std::string text;
    float fontSize = 60;  // canvas units
    Color color{0.35f, 0.2f, 0.3f, 1};
    std::string align = "center";  // left, center, right
    bool bold = true;
    Color outline{0, 0, 0, 0};  // alpha 0: none
    float outlineWidth = 0;

    static void describe(Describe<Text>& d);
};
