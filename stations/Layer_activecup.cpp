/*
 * Starts a pour on each press and ends it by a timed call, leaving the growing of the layer to
 * Cup_Fill. The count and the flavour are static and both are set before Cup_Method runs, so they
 * already describe the new press by then.
 */
#include "stations/Layer_activecup.h"

#include "platform/scene/registry.h"
#include "shell/Feedback.h"
#include "stations/Cup_Fill.h"
#include "stations/Layer_active.h"

Ref<Layer_activecup> Layer_activecup::instance;
int Layer_activecup::layer_value = 0;
int Layer_activecup::scope_plus = 0;

void Layer_activecup::start() {
    scope_plus = 0;
    instance = this;
}

void Layer_activecup::layer_Fun(int a) {
    buttonSound();
    setFlavourScroll(false);
    if (content) content->localPosition = btnposition;
    scope_plus = scope_plus + 1;
    if (layer) layer->setActive(true);
    layer_value = a;
    // The call goes by name and case matters: layer_fun ends the pour, while layer_Fun would start
    // another one and raise scope_plus again.
    invoke("layer_fun", 2.3f);
    if (Cup_Fill* filler = Cup_Fill::instance.get()) filler->Cup_Method();
    setFinishButtons(false);
}

void Layer_activecup::layer_fun() {
    if (layer) layer->setActive(false);
    setFlavourScroll(true);
    setFinishButtons(true);
}

void Layer_activecup::describe(Describe<Layer_activecup>& d) {
    d.field("layer", &Layer_activecup::layer);
    d.field("btnposition", &Layer_activecup::btnposition);
    d.field("content", &Layer_activecup::content);
    d.slot("instance", &Layer_activecup::instance);
    d.slot("layer_value", &Layer_activecup::layer_value);
    d.slot("scope_plus", &Layer_activecup::scope_plus);
    d.method("layer_Fun", &Layer_activecup::layer_Fun);
    d.method("layer_fun", &Layer_activecup::layer_fun);
}
REGISTER_COMPONENT(Layer_activecup);
