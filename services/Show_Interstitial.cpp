#include "services/Show_Interstitial.h"

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "services/AdManager.h"
#include "shell/SceneButtons.h"

void Show_Interstitial::start() {
    // No ad manager (a scene opened on its own, before the main menu): nothing to show.
    if (AdManager* ads = AdManager::Instance.get()) ads->ShowInterstitiol();
}

void Show_Interstitial::home() { SceneButtons::pressThen(*this, "wait_Home", SceneButtons::Then::Invoke); }

void Show_Interstitial::wait_Home() { SceneButtons::loadHome(); }

void Show_Interstitial::describe(Describe<Show_Interstitial>& d) {
    d.loads({"Main_Page"});
    d.method("home", &Show_Interstitial::home);
    d.method("wait_Home", &Show_Interstitial::wait_Home);
}
REGISTER_COMPONENT(Show_Interstitial);
