// Shows the finished slush in the flavour poured last.
#pragma once
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ref.h"

class Slush_Active : public Behaviour {
public:
    Ref<GameObject> oldslush;
    std::vector<Sprite> newslush;  // slush picture per flavour

    void start() override;
    static void describe(Describe<Slush_Active>& d);
};
