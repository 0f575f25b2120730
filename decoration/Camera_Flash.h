// The camera's flash: a short white flash over the scene as the photo is taken. It comes on
// only once the gallery has read the frame, so it is never in the photo, and a save that asks
// for a frame while it still shows puts it out first.
#pragma once
#include "platform/core/ref.h"
#include "platform/gui/image.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Camera_Flash : public Behaviour {
public:
    Ref<Image> flash;        // a white picture over the whole scene, hidden
    float time = 0.25f;      // seconds from full to gone
    float strength = 0.85f;  // how white it starts

    Camera_Flash() = default;
    // A copy subscribes for itself when it starts.
    Camera_Flash(const Camera_Flash& o) : Behaviour(o), flash(o.flash), time(o.time), strength(o.strength) {}

    void start() override;
    void update() override;
    void onDestroy() override;
    bool flashing() const { return left_ > 0; }

    static void describe(Describe<Camera_Flash>& d);

private:
    void show(float alpha);
    void off();
    float left_ = 0;
    int requested_ = 0, captured_ = 0;
};
