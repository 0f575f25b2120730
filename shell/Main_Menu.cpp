#include "shell/Main_Menu.h"

#include "platform/core/settings.h"
#include "platform/outside/links.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"
#include "shell/Feedback.h"

void Main_Menu::start() { startRoutine(wait_animate(1.0f)); }

// Cycles of 7 s in which one group of buttons moves at a time, for as long as the menu runs;
// each cycle starts in the same frame as the last step of the one before. The first one
// waits WaiTime before its first move, every later one 1 s.
Routine Main_Menu::wait_animate(float WaiTime) {
    for (float firstWait = WaiTime;; firstWait = 1.0f) {
        Tweens::rewindAll();
        co_await Wait(firstWait);
        Tweens::rewindAll();
        Tweens::play("hair_move");
        co_await Wait(2.0f);
        Tweens::rewindAll();
        co_await Wait(2.0f);
        Tweens::rewindAll();
        Tweens::play("sound_move");
        Tweens::play("rate_move");
        co_await Wait(2.0f);
        Tweens::play("rate_move");
    }
}

void Main_Menu::playbuttonOn() {
    if (playbutton) playbutton->setActive(true);
}

// Hides Play; playbuttonOn brings it back.
void Main_Menu::playbuttonOf() {
    if (playbutton) playbutton->setActive(false);
}

void Main_Menu::Play_btn() {
    clickFeedback(hit.get(), playbutton.get());
    // The delayed call finds its method by name, so this text and the entry in describe have to
    // change together with wait.
    invoke("wait", 1.0f);
}

void Main_Menu::wait() { Scenes::load("Selction"); }

void Main_Menu::Rate_Us() {
    clickFeedback(hit.get(), rate.get());
    if (rateus) rateus->setActive(true);
}

void Main_Menu::more_game() {
    clickFeedback(hit.get(), more.get());
    startRoutine(Load_Rate(1.0f));
}

Routine Main_Menu::Load_Rate(float WaitTime) {
    co_await Wait(WaitTime);
    Links::open(Settings::get("more_games_link"));
}

void Main_Menu::describe(Describe<Main_Menu>& d) {
    d.loads({"Selction"});
    d.field("playbutton", &Main_Menu::playbutton);
    d.field("rate", &Main_Menu::rate);
    d.field("more", &Main_Menu::more);
    d.field("hit", &Main_Menu::hit);
    d.field("rateus", &Main_Menu::rateus);
    d.method("wait_animate", &Main_Menu::wait_animate);
    d.method("playbuttonOn", &Main_Menu::playbuttonOn);
    d.method("playbuttonOf", &Main_Menu::playbuttonOf);
    d.method("Play_btn", &Main_Menu::Play_btn);
    d.method("wait", &Main_Menu::wait);
    d.method("Rate_Us", &Main_Menu::Rate_Us);
    d.method("more_game", &Main_Menu::more_game);
    d.method("Load_Rate", &Main_Menu::Load_Rate);
}
REGISTER_COMPONENT(Main_Menu);
