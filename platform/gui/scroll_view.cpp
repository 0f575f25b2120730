/*
 * Moves the content by a drag, then shifts it back where needed so that it still covers the
 * viewport, each enabled axis on its own.
 */
#include "platform/gui/scroll_view.h"

#include <algorithm>

#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"

void ScrollView::dragBy(Vec2 d) {
    GameObject* c = content.get();
    auto* vrt = get<RectTransform>();
    if (!c || !vrt || !c->get<RectTransform>()) return;
    // Converts canvas units to units of localPosition by taking the content's own scale out:
    // canvas scale 1 with local scale 0.5 gives 2, so a drag of 10 moves it by 5. The floor avoids
    // dividing by zero.
    float sx = c->get<RectTransform>()->canvasScale() / std::max(0.0001f, c->localScale.x);
    float sy = c->get<RectTransform>()->canvasScaleY() / std::max(0.0001f, c->localScale.y);
    if (horizontal) c->localPosition.x += d.x / sx;
    if (vertical) c->localPosition.y += d.y / sy;
    // Keep the content over the viewport: no empty gap at either end.
    Rect v = vrt->canvasRect();
    // Measured after the move, so the shifts below correct the dragged position.
    Rect r = c->get<RectTransform>()->canvasRect();
    if (horizontal) {
        float shift = 0;
        if (r.w <= v.w) shift = v.x - r.x;
        else if (r.x > v.x) shift = v.x - r.x;
        else if (r.x + r.w < v.x + v.w) shift = (v.x + v.w) - (r.x + r.w);
        c->localPosition.x += shift / sx;
    }
    if (vertical) {
        float shift = 0;
        float top = r.y + r.h, vtop = v.y + v.h;
        // Content shorter than the viewport is pinned to the top edge.
        if (r.h <= v.h) shift = vtop - top;
        else if (top < vtop) shift = vtop - top;
        else if (r.y > v.y) shift = v.y - r.y;
        c->localPosition.y += shift / sy;
    }
}

void ScrollView::describe(Describe<ScrollView>& d) {
    d.field("content", &ScrollView::content);
    d.field("horizontal", &ScrollView::horizontal);
    d.field("vertical", &ScrollView::vertical);
    d.field("clip", &ScrollView::clip);
}
REGISTER_COMPONENT(ScrollView);
