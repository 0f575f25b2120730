#include "stations/Slush_Play.h"

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"
#include "shell/Feedback.h"
#include "shell/SceneButtons.h"
#include "stations/Layer_active.h"

using namespace SceneButtons;

void Slush_Play::update() {
    // Asked every frame: only tweens still waiting start, running ones carry on.
    if (Layer_active::isone) Tweens::play("slush");
}

void Slush_Play::Slush_Fun() {
    clickFeedback(hit.get(), slushbtn.get());
    if (straw) straw->setActive(true);
    if (nxtbtn) nxtbtn->setActive(true);
}

// Next loads the decoration scene in the frame of the press; both buttons give the sound alone.
void Slush_Play::next_fun() { pressThen(*this, "nextscene", Then::Routine); }

Routine Slush_Play::nextscene() {
    loadDecoration();
    co_return;
}

void Slush_Play::Home_fun() { pressThen(*this, "home_scene", Then::Invoke); }
void Slush_Play::home_scene() { loadHome(); }

void Slush_Play::describe(Describe<Slush_Play>& d) {
    d.loads({"Decoration", "Main_Page"});
    d.field("nxtbtn", &Slush_Play::nxtbtn);
    d.field("slushbtn", &Slush_Play::slushbtn);
    d.field("hit", &Slush_Play::hit);
    d.field("straw", &Slush_Play::straw);
    d.method("Slush_Fun", &Slush_Play::Slush_Fun);
    d.method("next_fun", &Slush_Play::next_fun);
    d.method("nextscene", &Slush_Play::nextscene);
    d.method("Home_fun", &Slush_Play::Home_fun);
    d.method("home_scene", &Slush_Play::home_scene);
}
REGISTER_COMPONENT(Slush_Play);
