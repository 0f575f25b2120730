/*
 * Gives the press its feedback, then hands over by method name to the caller's own load method.
 */
#include "shell/SceneButtons.h"

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "shell/Feedback.h"

namespace SceneButtons {

void pressThen(Component& self, const char* method, Then then, ParticleEffect* hit, GameObject* button) {
    if (hit)
        clickFeedback(hit, button);
    else
        buttonSound();
    // kDelay is the waiting time for invoke(), but the argument handed to the method for
    // startRoutine().
    if (then == Then::Invoke)
        self.invoke(method, kDelay);
    else
        self.startRoutine(method, kDelay);
}

void loadDecoration() { Scenes::load("Decoration"); }
void loadHome() { Scenes::load("Main_Page"); }

}  // namespace SceneButtons
