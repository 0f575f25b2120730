/*
 * Turns a trigger entry into a landed scoop, and button presses into scene changes. The flavour
 * comes from the static in MOuse_Down and not from the object that entered, so the last press
 * decides what lands. The two button methods hand pressThen the name of the method that does the
 * loading.
 */
#include "stations/Scope_Adjust.h"

#include "platform/physics2d/collider2d.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "shell/Feedback.h"
#include "shell/SceneButtons.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"
#include "stations/ScoopLanding.h"
#include "stations/SlotPick.h"

using namespace SceneButtons;

void Scope_Adjust::start() {
    // One variant number picks from both lists, so new_cone and front_layer must keep the same
    // order or the front would not match its cone.
    showSprite(old_cone.get(), new_cone, Cone_Seelction::coneCube_value);
    showSprite(front.get(), front_layer, Cone_Seelction::coneCube_value);
}

void Scope_Adjust::onTriggerEnter(Collider2D* other) {
    // A refused entry returns before anything changes: the hand stays and Next is not shown.
    if (!other || !scoopCanLand(other->gameObject(), newscope)) return;
    showHand(false);
    landingBurst(this, hit.get(), oldscope.get());
    showSprite(oldscope.get(), newscope, MOuse_Down::scope_value1);
    if (nxtbtn) nxtbtn->setActive(true);
}

// Next loads the decoration scene in the frame of the press.
void Scope_Adjust::next_fun() { pressThen(*this, "nextscene", Then::Routine, hit.get(), nxtbtn.get()); }

// The co_return makes this a coroutine, as Then::Routine in next_fun needs, though it waits for
// nothing.
Routine Scope_Adjust::nextscene() {
    loadDecoration();
    co_return;
}

void Scope_Adjust::Home_fun() { pressThen(*this, "home_scene", Then::Invoke); }  // the sound alone
void Scope_Adjust::home_scene() { loadHome(); }

void Scope_Adjust::describe(Describe<Scope_Adjust>& d) {
    d.loads({"Decoration", "Main_Page"});
    d.field("newscope", &Scope_Adjust::newscope);
    d.field("oldscope", &Scope_Adjust::oldscope);
    d.field("new_cone", &Scope_Adjust::new_cone);
    d.field("old_cone", &Scope_Adjust::old_cone);
    d.field("front_layer", &Scope_Adjust::front_layer);
    d.field("front", &Scope_Adjust::front);
    d.field("nxtbtn", &Scope_Adjust::nxtbtn);
    d.field("hit", &Scope_Adjust::hit);
    // These names must match the strings given to pressThen.
    d.method("next_fun", &Scope_Adjust::next_fun);
    d.method("nextscene", &Scope_Adjust::nextscene);
    d.method("Home_fun", &Scope_Adjust::Home_fun);
    d.method("home_scene", &Scope_Adjust::home_scene);
}
REGISTER_COMPONENT(Scope_Adjust);
