// A viewport whose content is dragged by the pointer along one or both axes, clipped to it.
#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class ScrollView : public Component {
public:
    Ref<GameObject> content;
    bool horizontal = false;
    bool vertical = true;
    bool clip = true;

    void dragBy(Vec2 canvasDelta);  // moves the content, kept inside its bounds
    bool handlesPointer() const override { return true; }
    static void describe(Describe<ScrollView>& d);
};
