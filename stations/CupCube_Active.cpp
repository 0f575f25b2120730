/*
 * Shows the cup for the stored base variant at start and then serves two buttons. Each press
 * method hands pressThen its burst, its button and the name of a second method, and that second
 * method does the loading.
 */
#include "stations/CupCube_Active.h"

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "shell/Feedback.h"
#include "shell/SceneButtons.h"
#include "stations/Cone_Seelction.h"
#include "stations/SlotPick.h"

using namespace SceneButtons;

void CupCube_Active::start() { showObject(CupCube, Cone_Seelction::coneCube_value); }

// The names passed here and in Home_fun are the ones registered in describe(), so they have to be
// changed together.
void CupCube_Active::next_fun() { pressThen(*this, "next_scene", Then::Invoke, hit.get(), nxtbtn.get()); }
void CupCube_Active::next_scene() { loadDecoration(); }
void CupCube_Active::Home_fun() { pressThen(*this, "home_scene", Then::Invoke, hit.get(), homebtn.get()); }
void CupCube_Active::home_scene() { loadHome(); }

void CupCube_Active::describe(Describe<CupCube_Active>& d) {
    d.loads({"Decoration", "Main_Page"});
    d.field("hit", &CupCube_Active::hit);
    d.field("nxtbtn", &CupCube_Active::nxtbtn);
    d.field("homebtn", &CupCube_Active::homebtn);
    d.field("CupCube", &CupCube_Active::CupCube);
    d.method("next_fun", &CupCube_Active::next_fun);
    d.method("next_scene", &CupCube_Active::next_scene);
    d.method("Home_fun", &CupCube_Active::Home_fun);
    d.method("home_scene", &CupCube_Active::home_scene);
}
REGISTER_COMPONENT(CupCube_Active);
