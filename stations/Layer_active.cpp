/*
 * Runs a pour as a press followed by a timed routine. layer_Fun locks the flavour list and the
 * finish buttons, stores the flavour in the static layer_value and starts Load_Wait, which reads
 * that value back after its first wait and undoes the locks at the end. Pour_Colour reads the same
 * static to tint the stream.
 */
#include "stations/Layer_active.h"

#include "platform/gui/button.h"
#include "platform/gui/scroll_view.h"
#include "platform/scene/animator.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "shell/Feedback.h"
#include "stations/SlotPick.h"

int Layer_active::layer_value = 0;
bool Layer_active::isone = false;

void setFlavourScroll(bool on) {
    if (GameObject* list = Objects::find("scrol_react1"))
        if (auto* sv = list->get<ScrollView>()) sv->setEnabled(on);
}

void setFinishButtons(bool on) {
    for (GameObject* o : Objects::findWithTag("Finish"))
        if (auto* b = o->get<Button>()) b->setEnabled(on);
}

// layer_value is not reset here, so it keeps the flavour of an earlier visit until the next press.
void Layer_active::start() { isone = false; }

void Layer_active::layer_Fun(int a) {
    buttonSound();
    if (content) content->localPosition = btnposition;
    setFlavourScroll(false);
    if (layer) layer->setActive(true);
    layer_value = a;
    if (oldlayerscope) {
        // The old filling is shrunk out of sight, and its animator stopped so that it cannot write
        // the scale again during the wait.
        oldlayerscope->gameObject()->localScale = {0, 0, 0};
        if (auto* anim = oldlayerscope->get<Animator>()) anim->setEnabled(false);
    }
    setFinishButtons(false);
    startRoutine(Load_Wait(0.2f));
}

Routine Layer_active::Load_Wait(float WaitTime) {
    co_await Wait(WaitTime);
    if (oldlayerscope) {
        // Flavour 3 takes layer_scope[2]; a number without an entry keeps the previous sprite, yet
        // the growth still plays.
        if (const Sprite* s = oneBased(layer_scope, layer_value)) oldlayerscope->sprite = *s;
        if (auto* anim = oldlayerscope->get<Animator>()) {
            // Rebinding before enabling makes a repeated pour grow from the beginning instead of
            // resuming where the last one stopped.
            anim->rebind();
            anim->setEnabled(true);
        }
    }
    co_await Wait(2.0f);
    if (layer) layer->setActive(false);
    GameObject* done = Scenes::activeName() == "Slush_Play" ? slush.get() : nextbtn.get();
    if (done) done->setActive(true);
    setFlavourScroll(true);
    isone = true;
    setFinishButtons(true);
}

void Layer_active::describe(Describe<Layer_active>& d) {
    d.field("layer", &Layer_active::layer);
    d.field("oldlayerscope", &Layer_active::oldlayerscope);
    d.field("layer_scope", &Layer_active::layer_scope);
    d.field("btnposition", &Layer_active::btnposition);
    d.field("content", &Layer_active::content);
    d.field("slush", &Layer_active::slush);
    d.field("nextbtn", &Layer_active::nextbtn);
    d.slot("layer_value", &Layer_active::layer_value);
    d.slot("isone", &Layer_active::isone);
    d.method("layer_Fun", &Layer_active::layer_Fun);
    d.method("Load_Wait", &Layer_active::Load_Wait);
}
REGISTER_COMPONENT(Layer_active);
