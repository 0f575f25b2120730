/*
 * Turns a press on a product into a delayed scene change: Selection_Fun gives the feedback and
 * stores the number, then a one-second routine chooses the scene from it. The number is static, so
 * it outlives this scene, and the base choice reads it later to pick its panel and its machine
 * scene.
 */
#include "shell/_Selection.h"

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "shell/Feedback.h"
#include "shell/SceneButtons.h"
#include "stations/MOuse_Down.h"

using namespace SceneButtons;

int _Selection::scene_value = 0;

void _Selection::start() {
    scene_value = 0;
    MOuse_Down::isScope = false;
}

void _Selection::Selection_Fun(int a) {
    buttonSound();
    std::size_t i = std::size_t(a - 1);
    if (a >= 1 && i < tick.size() && tick[i]) tick[i]->setActive(true);
    if (a >= 1 && i < btn.size()) burstAt(hit.get(), btn[i].get());
    scene_value = a;
    // Wait_Load reads scene_value after its wait, not at the press: with 1 and then 6 pressed
    // within the second, the first routine already loads Slush_Play.
    startRoutine(Wait_Load(1.0f));
}

Routine _Selection::Wait_Load(float WaitTime) {
    co_await Wait(WaitTime);
    if (scene_value >= 1 && scene_value <= 5)
        Scenes::load("Cone_Selection");
    else if (scene_value == 6)
        Scenes::load("Slush_Play");
}

void _Selection::wait_Home() { pressThen(*this, "Home", Then::Invoke); }  // the sound alone
void _Selection::Home() { loadHome(); }

void _Selection::describe(Describe<_Selection>& d) {
    d.loads({"Cone_Selection", "Slush_Play", "Main_Page"});
    d.field("btn", &_Selection::btn);
    d.field("hit", &_Selection::hit);
    d.field("tick", &_Selection::tick);
    d.slot("scene_value", &_Selection::scene_value);
    d.method("Selection_Fun", &_Selection::Selection_Fun);
    d.method("Wait_Load", &_Selection::Wait_Load);
    d.method("wait_Home", &_Selection::wait_Home);
    d.method("Home", &_Selection::Home);
}
REGISTER_COMPONENT(_Selection);
