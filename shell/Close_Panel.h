// Hides a panel: for the close button of a pop-up. Plays no button sound.
#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Close_Panel : public Behaviour {
public:
    Ref<GameObject> panel;

    void Close_Fun();
    static void describe(Describe<Close_Panel>& d);
};
