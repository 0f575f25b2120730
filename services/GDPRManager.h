// The consent panel for parents on the main menu: asks whether ads may be personalised,
// stores the answer under "agreedprivacy" and only then switches the ad manager on. While it
// asks, Play is hidden, so no game starts (and no ad network is contacted) before the answer.
#pragma once
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class AdManager;

class GDPRManager : public Behaviour {
public:
    // Cache behind Instance; empty until first asked for.
    static Ref<GDPRManager> instance;
    // The privacy policy's web address; empty in the scene takes the build's setting.
    std::string privacyPolicyLink;
    // The consent panel with its Agree, Decline and policy buttons.
    Ref<GameObject> PrivacyMenu;

    static GDPRManager* Instance();

    void start() override;
    void agreetoPrivacy();
    void disagreetoPrivacy();
    void OpenLink();
    void EnablePrivacyMenu();
    void DisablePrivacyMenu();
    void playbuttonOf();
    void interstitial_show();

    static void describe(Describe<GDPRManager>& d);

private:
    AdManager* adManager() const;  // the AdManager component of the object "AdManager"
    void agreed();                 // Agree, once the grown-up has passed the gate
};
