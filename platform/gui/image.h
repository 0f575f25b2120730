// A user-interface picture (or a plain coloured rectangle when it has no sprite).
#pragma once
#include "platform/core/assets.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Image : public Component {
public:
    Sprite sprite;
    Color color;
    bool raycastTarget = true;  // catches presses
    bool preserveAspect = true;
    float cornerRadius = 0;     // plain rectangles only, canvas units

    void setNativeSize();
    static void describe(Describe<Image>& d);
};
