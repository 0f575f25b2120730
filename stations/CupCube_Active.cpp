#include "stations/CupCube_Active.h"

#include "platform/registry.h"
#include "platform/scene.h"
#include "shell/Feedback.h"
#include "stations/Cone_Seelction.h"
#include "stations/SlotPick.h"

void CupCube_Active::start() { showObject(CupCube, Cone_Seelction::coneCube_value); }

void CupCube_Active::next_fun() {
    clickFeedback(hit.get(), nxtbtn.get());
    invoke("next_scene", 1.0f);
}

void CupCube_Active::next_scene() { Scenes::load("Decoration"); }

void CupCube_Active::Home_fun() {
    clickFeedback(hit.get(), homebtn.get());
    invoke("home_scene", 1.0f);
}

void CupCube_Active::home_scene() { Scenes::load("Main_Page"); }

void CupCube_Active::describe(Describe<CupCube_Active>& d) {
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
