// Hides a panel: for the close button of a pop-up. Plays no button sound.
#pragma once
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ref.h"

class Close_Panel : public Behaviour {
public:
    Ref<GameObject> panel;

    void Close_Fun();
    static void describe(Describe<Close_Panel>& d);
};
