/*
 * Decides at the start of the menu whether the consent question has to be asked, and switches the
 * ad manager on once that is settled. start() takes the cases in order: adverts off, manager
 * already on, no stored yes, stored yes. Both answers store their value and then meet in
 * DisablePrivacyMenu(), which enables the manager and brings Play back.
 */
#include "services/GDPRManager.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/os/prefs.h"
#include "platform/outside/ads.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"
#include "services/AdManager.h"
#include "shell/Main_Menu.h"

Ref<GDPRManager> GDPRManager::instance;

GDPRManager* GDPRManager::Instance() {
    // The search runs only while the cached reference is empty; with no such component in the
    // scene the result is still null.
    if (!instance) instance = Objects::findFirst<GDPRManager>();
    return instance.get();
}

AdManager* GDPRManager::adManager() const {
    GameObject* o = Objects::find("AdManager");
    return o ? o->get<AdManager>() : nullptr;
}

void GDPRManager::start() {
    if (privacyPolicyLink.empty()) privacyPolicyLink = Settings::get("privacy_policy_link");
    if (!advertsOn()) {
        // An edition without adverts has nothing to ask about: Play is there at once.
        Log::info("consent: adverts are off in this edition; nothing to ask");
        if (PrivacyMenu) PrivacyMenu->setActive(false);
        return;
    }
    // This check must come before the stored answer is read: Decline stores 0, so without it a
    // player who declined would be asked again on each return to the menu in the same run.
    AdManager* ad = adManager();
    if (ad && ad->enabled()) {
        // The ad manager started earlier in this run: the answer is known.
        if (PrivacyMenu) PrivacyMenu->setActive(false);
        return;
    }
    // A stored 0 counts as not agreed, so a player who declined is asked again in the next run.
    if (Prefs::getInt("agreedprivacy") == 0) {
        EnablePrivacyMenu();
        invoke("playbuttonOf", 0.0f);
        return;
    }
    if (ad) ad->setEnabled(true);
    else Log::error("consent: no AdManager in the scene; ads stay off");
    if (PrivacyMenu) PrivacyMenu->setActive(false);
}

// Agreeing lets adverts be chosen for the player: a grown-up answers the gate's question
// first. Until the right answer nothing is stored and the panel stays; Decline never asks.
void GDPRManager::agreetoPrivacy() {
    if (!ParentalGate::enabled()) return agreed();
    // The answer comes later, when the panel may already be gone, so the callback holds a Ref and
    // checks it instead of using a bare this.
    Ref<GDPRManager> self(this);
    ParentalGate::ask("agreeing to personalised adverts", [self] {
        if (GDPRManager* g = self.get()) g->agreed();
        else Log::error("consent: the consent panel went before the grown-up's answer; nothing stored");
    }, "This lets adverts be chosen for the player.");
}

void GDPRManager::agreed() {
    // Stored before the manager is enabled, because its requests read this value when they are
    // built.
    Prefs::setInt("agreedprivacy", 1);
    DisablePrivacyMenu();
}

void GDPRManager::disagreetoPrivacy() {
    Prefs::setInt("agreedprivacy", 0);
    DisablePrivacyMenu();
}

void GDPRManager::OpenLink() { Links::open(privacyPolicyLink); }

void GDPRManager::EnablePrivacyMenu() {
    if (PrivacyMenu) PrivacyMenu->setActive(true);
}

void GDPRManager::DisablePrivacyMenu() {
    if (AdManager* ad = adManager()) ad->setEnabled(true);
    else Log::error("consent: no AdManager in the scene; ads stay off");
    // Called by name, so interstitial_show has to stay listed in describe().
    invoke("interstitial_show", 1.0f);
    if (auto* menu = Objects::findFirst<Main_Menu>()) menu->playbuttonOn();
    if (PrivacyMenu) PrivacyMenu->setActive(false);
}

void GDPRManager::playbuttonOf() {
    if (auto* menu = Objects::findFirst<Main_Menu>()) menu->playbuttonOf();
}

void GDPRManager::interstitial_show() {
    if (AdManager* ad = AdManager::Instance.get()) ad->ShowInterstitiol();
}

void GDPRManager::describe(Describe<GDPRManager>& d) {
    d.slot("instance", &GDPRManager::instance);
    d.field("privacyPolicyLink", &GDPRManager::privacyPolicyLink);
    d.field("PrivacyMenu", &GDPRManager::PrivacyMenu);
    d.method("agreetoPrivacy", &GDPRManager::agreetoPrivacy);
    d.method("disagreetoPrivacy", &GDPRManager::disagreetoPrivacy);
    d.method("OpenLink", &GDPRManager::OpenLink);
    d.method("EnablePrivacyMenu", &GDPRManager::EnablePrivacyMenu);
    d.method("DisablePrivacyMenu", &GDPRManager::DisablePrivacyMenu);
    d.method("playbuttonOf", &GDPRManager::playbuttonOf);
    d.method("interstitial_show", &GDPRManager::interstitial_show);
}
REGISTER_COMPONENT(GDPRManager);
