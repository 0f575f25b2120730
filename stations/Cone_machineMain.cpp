/*
 * Shows the chosen base when a machine scene starts, then leads on to the decoration or home. The
 * active scene's name decides how the base is shown: CupMachine_Play shows one of the cup objects,
 * while other scenes put new sprites into two images.
 */
#include "stations/Cone_machineMain.h"

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "shell/Feedback.h"
#include "shell/SceneButtons.h"
#include "stations/Cone_Seelction.h"
#include "stations/SlotPick.h"

using namespace SceneButtons;

void Cone_machineMain::start() {
    int variant = Cone_Seelction::coneCube_value;
    if (Scenes::activeName() == "CupMachine_Play") {
        showObject(cup, variant);
        return;
    }
    // Back and front are looked up separately, so if one has no sprite for the variant or no image
    // set, that picture stays as it is and the other can still change.
    if (const Sprite* s = oneBased(spritebg, variant); s && oldbg) oldbg->sprite = *s;
    if (const Sprite* s = oneBased(spritfron, variant); s && newfron) newfron->sprite = *s;
}

// The follow-up is given as a string that matches its name in describe(), so a rename has to
// change both.
void Cone_machineMain::next_fun() { pressThen(*this, "next_scene", Then::Invoke, hit.get(), nxtbtn.get()); }
void Cone_machineMain::next_scene() { loadDecoration(); }
void Cone_machineMain::Home_fun() { pressThen(*this, "home_scene", Then::Invoke); }  // the sound alone
void Cone_machineMain::home_scene() { loadHome(); }

void Cone_machineMain::describe(Describe<Cone_machineMain>& d) {
    d.loads({"Decoration", "Main_Page"});
    d.field("nxtbtn", &Cone_machineMain::nxtbtn);
    d.field("hit", &Cone_machineMain::hit);
    d.field("cup", &Cone_machineMain::cup);
    d.field("oldbg", &Cone_machineMain::oldbg);
    d.field("newfron", &Cone_machineMain::newfron);
    d.field("spritebg", &Cone_machineMain::spritebg);
    d.field("spritfron", &Cone_machineMain::spritfron);
    d.method("next_fun", &Cone_machineMain::next_fun);
    d.method("next_scene", &Cone_machineMain::next_scene);
    d.method("Home_fun", &Cone_machineMain::Home_fun);
    d.method("home_scene", &Cone_machineMain::home_scene);
}
REGISTER_COMPONENT(Cone_machineMain);
