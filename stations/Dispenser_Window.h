// The window of the waffle cone's dispenser shows the scoop waiting in it (the tub tapped last
// puts it there); when the cone under the dispenser takes the scoop, the window is empty again.
#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Dispenser_Window : public Behaviour {
public:
    Ref<GameObject> window;

    void onTriggerEnter(Collider2D* other) override;
    static void describe(Describe<Dispenser_Window>& d);
};
