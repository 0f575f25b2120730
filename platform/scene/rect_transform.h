// Rectangle of a user-interface object inside its parent's rectangle, in canvas units
// (y up). The object's local position is its anchored position.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom left
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 size() const;           // the rectangle's size before scale
    void setSize(Vec2 s);        // keeps the anchors
    Rect canvasRect() const;     // in canvas units, scale applied
    Vec2 pivotCanvas() const;    // pivot point in canvas units
    Vec2 pivotScreen() const;    // pivot point in screen pixels
    float canvasScale() const;   // accumulated local scale (x) down from the canvas
    float canvasScaleY() const;
    Vec3 worldPosition() const;        // the pivot, seen through the main camera
    void setWorldPosition(Vec3 world);
    class Canvas* canvas() const;      // the canvas above, or null

    static void describe(Describe<RectTransform>& d);

private:
    Rect unscaledIn(const Rect& parent) const;
};
