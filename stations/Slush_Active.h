// Shows the finished slush in the flavour poured last.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Slush_Active : public Behaviour {
public:
    Ref<GameObject> oldslush;
    std::vector<Sprite> newslush;  // slush picture per flavour

    void start() override;
    static void describe(Describe<Slush_Active>& d);
};
