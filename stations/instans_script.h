// The sticker stamp: each press on its object (the treat, which needs a collider) places a
// copy of the sticker picked in the decoration panel at the pressed point, at a third of a
// template's size, at the top level of the scene. Before any sticker is picked nothing is
// placed. A placed sticker takes presses of its own (it is moved or taken off, Sticker_Drag),
// so a press on one never stamps another on top.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class instans_script : public Behaviour {
public:
    std::vector<Ref<GameObject>> asset_instaniate;  // one template per sticker number

    void onPointerDown(const PointerEvent& e) override;
    // Places a copy of the chosen sticker at the world point; the copy, or null when no
    // sticker is chosen. The way every sticker comes onto the treat, stamped or dragged.
    GameObject* stamp(Vec3 world);
    // Whether a world point lies on the treat (this object's collider).
    bool covers(Vec3 world) const;
    bool handlesPointer() const override { return true; }
    static void describe(Describe<instans_script>& d);
};
