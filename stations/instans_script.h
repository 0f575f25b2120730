// The sticker stamp: each press on its object (the treat, which needs a collider) places a
// copy of the sticker picked in the decoration panel at the pressed point, at a third of a
// template's size, at the top level of the scene. Before any sticker is picked nothing is
// placed. Copies stay until their scene goes.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class instans_script : public Behaviour {
public:
    std::vector<Ref<GameObject>> asset_instaniate;  // one template per sticker number

    void onPointerDown(const PointerEvent& e) override;
    bool handlesPointer() const override { return true; }
    static void describe(Describe<instans_script>& d);
};
