// The rating panel of the main menu: five stars that show the chosen count, Rate (the
// game's page in the app store), a pre-filled feedback e-mail and Not now.
#pragma once
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class RateScript : public Behaviour {
public:
    Sprite emptyStar;                   // a star not chosen
    Sprite fullStar;                    // a chosen star
    std::vector<Ref<GameObject>> stars; // the children of starsRoot, filled at the start
    Ref<GameObject> starsRoot;          // its children are the stars, named "1" to "5"
    std::string rateUsURL;              // the store page; taken from the settings at the start
    int currentStars = 5;

    void start() override;
    void btnStarClicked(GameObject* star);
    void btnRate();
    void SendEmail();
    static std::string MyEscapeURL(const std::string& url);
    void btnNotNow(GameObject* obj);
    void DisableAll();         // every star shows as not chosen
    void Enable(int count);    // the first `count` stars show as chosen

    static void describe(Describe<RateScript>& d);
};
