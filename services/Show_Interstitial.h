// Shows an interstitial when its scene opens (if one has loaded), and serves that scene's
// Home button.
#pragma once
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Show_Interstitial : public Behaviour {
public:
    void start() override;
    void home();
    void wait_Home();

    static void describe(Describe<Show_Interstitial>& d);
};
